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
// wrappers, destroyed once ended. Made when the library loads, so that it is destroyed only
// after the teardown at unload.
constinit std::vector<TAliveThread*> g_Replaced;

// Destroys the replaced threads that have ended (or are a fork's copies); waits for none.
void ReapReplaced() {
  std::erase_if(g_Replaced, [](TAliveThread* thread) {
    if (!StopWithin(*thread, 0)) return false;
    delete thread;
    return true;
  });
}

// At the process's end (or the library's unloading) the thread stops before the static objects
// it uses go: a static object made after the first thread was made, so the C run-time destroys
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
  ReapReplaced();
  if (g_AliveThread != nullptr) {
    TAliveThread* old = std::exchange(g_AliveThread, nullptr);
    if (old->Finished() || old->InAnotherProcess()) {
      delete old;
    } else {
      old->RequestStop();
      KeepLibraryLoaded();
      g_Replaced.push_back(old);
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
  try {
    thread->Resume();
  } catch (...) {
    // Not started: nothing is left to wait for.
    g_AliveThread = nullptr;
    delete thread;
    throw;
  }
  return true;
}

void StopAliveThread() {
  ReapReplaced();
  if (g_AliveThread == nullptr) return;
  if (!StopWithin(*g_AliveThread, AliveStopTimeout())) {
    KeepLibraryLoaded();
    throw TException(kStopTimeout);
  }
  delete std::exchange(g_AliveThread, nullptr);
}

void EndAliveThread(bool unloading) {
  if (g_AliveThread != nullptr) {
    // A thread that outlived an earlier stop is not waited for again.
    const platform::DWORD wait = g_AliveThread->StopRequested() ? 0 : AliveStopTimeout();
    if (StopWithin(*g_AliveThread, wait)) {
      delete std::exchange(g_AliveThread, nullptr);
    } else if (!unloading) {
      KeepLibraryLoaded();
    }
  }
  ReapReplaced();
}

bool AliveInAnotherProcess() { return g_AliveThread != nullptr && g_AliveThread->InAnotherProcess(); }
