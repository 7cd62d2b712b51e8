#include "session/alivethread.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bridges/logfile.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "platform/threads.h"
#include "vcl/sysutils.h"

TAliveThread* g_AliveThread = nullptr;

namespace {

constexpr platform::DWORD kDefaultPeriod = 600000;
constexpr platform::DWORD kDefaultStopTimeout = 60000;
constexpr char kProbeText[] = " ";
constexpr char kLogPrefix[] = "[QVBase AliveThread]";
constexpr char kStopTimeout[] = "[QVBase][AliveThread]Stop AliveThread timeout!";

// A setting in milliseconds: decimal digits only, else the default.
platform::DWORD Milliseconds(const char* name, platform::DWORD builtIn) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return builtIn;
  platform::DWORD ms = 0;
  const char* end = value + std::strlen(value);
  const auto [stop, error] = std::from_chars(value, end, ms);
  return error == std::errc() && stop == end ? ms : builtIn;
}

// Threads that were replaced while they still ran: told to stop, each holding its share of the
// wrappers, destroyed once ended.
// Made when the library loads, so that it is destroyed only after the teardown at unload.
constinit std::vector<TAliveThread*> g_Replaced;

std::vector<TAliveThread*>& Replaced() { return g_Replaced; }

// Destroys the replaced threads that have ended; with untilEnded it waits for the others first.
void ReapReplaced(bool untilEnded) {
  std::vector<TAliveThread*>& threads = Replaced();
  std::erase_if(threads, [untilEnded](TAliveThread* thread) {
    if (!thread->WaitFor(untilEnded ? platform::INFINITE : 0)) return false;
    delete thread;
    return true;
  });
}

// At the process's end (or the library's unloading) the threads stop before the static objects
// they use go: a static object made after the first thread was made, so the C run-time destroys
// it before everything made until then (and, unlike an atexit handler, with this library).
struct StopAtExit {
  ~StopAtExit() { EndAliveThread(true); }
};

void RegisterStopAtExit() { static const StopAtExit stop; }

}  // namespace

TAliveThread::TAliveThread(std::shared_ptr<TQVCom> com, std::shared_ptr<TQVCrypt> crypt,
                           platform::DWORD period)
    : m_pCom(std::move(com)),
      m_pCrypt(std::move(crypt)),
      m_hStopEvent(platform::CreateEvent(nullptr, platform::TRUE, platform::FALSE, nullptr)),
      period_(period) {}

TAliveThread::~TAliveThread() {
  if (m_hStopEvent != nullptr) platform::CloseHandle(m_hStopEvent);
}

void TAliveThread::RequestStop() { platform::SetEvent(m_hStopEvent); }

void TAliveThread::Execute() {
  if (m_pCom == nullptr || m_pCrypt == nullptr) return;
  std::string message;
  try {
    m_pCrypt->InitThreadGlobalData(m_dwOwnerThreadId);
    m_pCom->InitThreadGlobalData(m_dwOwnerThreadId);
    while (platform::WaitForSingleObject(m_hStopEvent, period_) == platform::WAIT_TIMEOUT) {
      m_pCom->TestCom(kProbeText);
    }
  } catch (const TException& e) {
    message = kLogPrefix + e.message;
  } catch (const vcl::Exception& e) {
    message = kLogPrefix + e.Message();
  } catch (...) {
    message = std::string(kLogPrefix) + " Unspecified error!";
  }
  if (!message.empty()) LogError(message);
}

platform::DWORD AlivePeriod() { return Milliseconds("QV_KEEPALIVE_PERIOD", kDefaultPeriod); }

platform::DWORD AliveStopTimeout() { return Milliseconds("QV_KEEPALIVE_STOP_TIMEOUT", kDefaultStopTimeout); }

bool StartAliveThread(std::shared_ptr<TQVCom> com, std::shared_ptr<TQVCrypt> crypt) {
  ReapReplaced(false);
  if (g_AliveThread != nullptr) {
    TAliveThread* old = std::exchange(g_AliveThread, nullptr);
    if (old->Finished()) {
      delete old;
    } else {
      old->RequestStop();
      Replaced().push_back(old);
    }
  }
  auto* thread = new TAliveThread(std::move(com), std::move(crypt), AlivePeriod());
  if (!thread->HasStopEvent()) {
    delete thread;
    return false;
  }
  RegisterStopAtExit();
  thread->m_dwOwnerThreadId = platform::GetCurrentThreadId();
  g_AliveThread = thread;
  thread->Resume();
  return true;
}

void StopAliveThread() {
  ReapReplaced(false);
  if (g_AliveThread == nullptr) return;
  g_AliveThread->RequestStop();
  if (!g_AliveThread->WaitFor(AliveStopTimeout())) throw TException(kStopTimeout);
  delete std::exchange(g_AliveThread, nullptr);
}

void EndAliveThread(bool untilEnded) {
  if (g_AliveThread != nullptr) {
    g_AliveThread->RequestStop();
    if (g_AliveThread->WaitFor(untilEnded ? platform::INFINITE : AliveStopTimeout())) {
      delete std::exchange(g_AliveThread, nullptr);
    }
  }
  ReapReplaced(untilEnded);
}
