/*
 * QVBaseV1's per-thread session record: the login credentials, overwritten before their strings
 * are cleared, and the life of the keep-alive thread, which runs on shares of the calling thread's
 * communication and crypto wrappers. StartAlive and StopAlive bracket that thread, and the
 * destructor stops it before it wipes the credentials. ResetSessionInfo puts the thread's system
 * information and reference data back to their logged-out defaults.
 */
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

// Overwrites a text's bytes before it goes.
void Wipe(std::string& text) {
  // SecureZeroMemory over size() bytes overwrites the characters themselves; clear alone only sets
  // the length to zero.
  platform::SecureZeroMemory(text.data(), text.size());
  text.clear();
}

}  // namespace

TGlobalVar::TGlobalVar() = default;

TGlobalVar::~TGlobalVar() {
  StopAlive();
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
  // A running thread is kept only when it belongs to this process; a fork's copy, or a thread that
  // has already finished, is dropped and replaced.
  if (AliveRunning() && !alive_->InAnotherProcess()) return;
  alive_.reset();
  ThreadObjects& objects = CurrentThreadObjects();
  auto thread = std::make_unique<TAliveThread>(objects.com.Share(), objects.crypt.Share(), AlivePeriod());
  // A thread without its stop event could never be asked to stop, so it is discarded here and
  // alive_ stays empty, meaning no keep-alive runs.
  if (!thread->HasStopEvent()) return;
  // The owner id is set before Resume, so it is already in place when the thread starts.
  thread->m_dwOwnerThreadId = platform::GetCurrentThreadId();
  thread->Resume();
  alive_ = std::move(thread);
}

void TGlobalVar::StopAlive() {
  if (alive_ == nullptr) return;
  // When the thread does not stop within the timeout, release hands it to LeaveRunning, so the
  // reset below deletes nothing that is still running.
  if (!StopWithin(*alive_, AliveStopTimeout())) LeaveRunning(alive_.release());
  alive_.reset();
}

bool TGlobalVar::AliveRunning() const { return alive_ != nullptr && !alive_->Finished(); }

bool TGlobalVar::AliveInAnotherProcess() const { return alive_ != nullptr && alive_->InAnotherProcess(); }

void TGlobalVar::ResetSessionInfo() {
  ThreadObjects& objects = CurrentThreadObjects();
  SysInfo& info = objects.sysInfo.Required();
  TSysProperty& reference = objects.sysProperty.Required();
  // The process-wide number formats are changed as well, not only this thread's objects.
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
