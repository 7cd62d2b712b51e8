#include "session/alivethread.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bridges/logfile.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "edition/exception.h"
#include "platform/threads.h"

TAliveThread* g_AliveThread = nullptr;

namespace {

constexpr char kStopTimeout[] = "[QVBase][AliveThread]Stop AliveThread timeout!";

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

void TAliveThread::BindToOwner() {
  m_pCrypt->InitThreadGlobalData(m_dwOwnerThreadId);
  m_pCom->InitThreadGlobalData(m_dwOwnerThreadId);
}

void TAliveThread::ReportFailure(const std::string& message) { LogError(message); }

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
