/*
 * Holds the parts of the keep-alive thread that both editions share: construction with a stop
 * event, the probe loop, the two environment settings, and the helpers that stop, pin or let go of
 * a thread. StopWithin is the single wait that the stop paths use. KeepLibraryLoaded pins this
 * library by the address of one of its own functions.
 */
#include "session/alivethread.h"

#include <string>
#include <utility>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "platform/module.h"
#include "platform/threads.h"
#include "vcl/sysutils.h"

namespace {

constexpr platform::DWORD kDefaultPeriod = 600000;
constexpr platform::DWORD kDefaultStopTimeout = 60000;
constexpr char kLogPrefix[] = "[QVBase AliveThread]";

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

bool TAliveThread::StopRequested() const {
  return platform::WaitForSingleObject(m_hStopEvent, 0) == platform::WAIT_OBJECT_0;
}

void TAliveThread::Execute() {
  if (m_pCom == nullptr || m_pCrypt == nullptr) return;
  std::string message;
  try {
    BindToOwner();
    // A timeout means no stop arrived during the period, so another probe runs; a set event or a
    // failed wait ends the loop.
    while (platform::WaitForSingleObject(m_hStopEvent, period_) == platform::WAIT_TIMEOUT) {
      m_pCom->TestCom(qvcomtexts::kProbe);
    }
  } catch (const TException& e) {
    message = kLogPrefix + e.message;
  } catch (const vcl::Exception& e) {
    message = kLogPrefix + e.Message();
  } catch (...) {
    message = std::string(kLogPrefix) + " Unspecified error!";
  }
  if (!message.empty()) ReportFailure(message);
}

platform::DWORD AlivePeriod() { return platform::MillisecondsSetting("QV_KEEPALIVE_PERIOD", kDefaultPeriod); }

platform::DWORD AliveStopTimeout() { return platform::MillisecondsSetting("QV_KEEPALIVE_STOP_TIMEOUT", kDefaultStopTimeout); }

bool StopWithin(TAliveThread& thread, platform::DWORD milliseconds) {
  if (thread.InAnotherProcess()) return true;
  thread.RequestStop();
  return thread.WaitFor(milliseconds);
}

void KeepLibraryLoaded() { platform::PinLibraryOf(reinterpret_cast<const void*>(&KeepLibraryLoaded)); }

void LeaveRunning(TAliveThread* thread) {
  KeepLibraryLoaded();
  thread->SetFreeOnTerminate(true);
}
