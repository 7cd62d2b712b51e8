#include "session/globalvar.h"

#include <memory>
#include <string>
#include <utility>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "platform/memory.h"
#include "platform/threads.h"
#include "session/alivethread.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/threadobjects.h"
#include "vcl/sysutils.h"

namespace {

// A share of an object the thread's block owns: the keep-alive thread uses it, the block keeps
// it alive until the thread has been joined.
template <class T>
std::shared_ptr<T> Unowned(T* object) {
  return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// Overwrites a text's bytes before it goes.
void Wipe(std::string& text) {
  platform::SecureZeroMemory(text.data(), text.size());
  text.clear();
}

}  // namespace

TGlobalVar::TGlobalVar() = default;

TGlobalVar::~TGlobalVar() {
  Stop();
  Wipe(m_LoginName);
  Wipe(m_Password);
  Wipe(m_CardPassword);
}

void TGlobalVar::SetLoginInfo(const std::string& loginName, const std::string& password,
                              const std::string& cardPassword) {
  m_LoginName = loginName;
  m_Password = password;
  m_CardPassword = cardPassword;
}

void TGlobalVar::StartAlive() {
  std::erase_if(stopping_, [](const auto& thread) { return thread->Finished(); });
  if (alive_ != nullptr && !alive_->Finished()) return;
  alive_.reset();
  ThreadObjects& objects = CurrentThreadObjects();
  auto thread = std::make_unique<TAliveThread>(Unowned(objects.com.Get()), Unowned(objects.crypt.Get()),
                                               AlivePeriod());
  if (!thread->HasStopEvent()) return;
  thread->m_dwOwnerThreadId = platform::GetCurrentThreadId();
  thread->Resume();
  alive_ = std::move(thread);
}

void TGlobalVar::StopAlive() {
  std::erase_if(stopping_, [](const auto& thread) { return thread->Finished(); });
  if (alive_ == nullptr) return;
  alive_->RequestStop();
  if (!alive_->WaitFor(AliveStopTimeout())) stopping_.push_back(std::move(alive_));
  alive_.reset();
}

void TGlobalVar::Stop() {
  if (alive_ != nullptr) {
    alive_->RequestStop();
    stopping_.push_back(std::move(alive_));
  }
  for (auto& thread : stopping_) thread->WaitFor(platform::INFINITE);
  stopping_.clear();
}

bool TGlobalVar::AliveRunning() const { return alive_ != nullptr && !alive_->Finished(); }

void TGlobalVar::ResetSessionInfo() {
  ThreadObjects& objects = CurrentThreadObjects();
  SysInfo& info = objects.sysInfo.Required();
  TSysProperty& reference = objects.sysProperty.Required();
  vcl::TFormatSettings& formats = vcl::FormatSettings();
  formats.CurrencyString = "";
  formats.CurrencyDecimals = 2;
  formats.ThousandSeparator = ',';
  formats.DecimalSeparator = '.';
  info.BusiInfo.SetDefaults();
  info.CorpInfo.SetDefaults();
  info.UserInfo.SetDefaults();
  info.LocalInfo.SetDefaults();
  reference.Clear();
}
