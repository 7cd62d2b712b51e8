// The keep-alive thread: while a user is logged in online, one background thread probes the
// bank's connection through the communication wrapper (TestCom with the text " ") once every
// period, until it is told to stop.
//
// The login starts it on the thread that logged in (StartAliveThread), the logout stops it
// before the logout transaction (StopAliveThread), the teardown ends it (EndAliveThread). All
// three run on the host's thread; the thread object is registered in g_AliveThread.
//
// The thread holds a share of the two wrappers it uses, so that a teardown that destroys the
// library's objects while a probe still runs leaves them alive until the thread ends (a thread
// is never killed). It first binds itself to the owner thread's session (QVCrypt, then QVCom);
// a failure there, or an exception from a probe, ends it with one log line "[QVBase
// AliveThread]..." and nothing else. It sleeps in a wait on its stop event, a manual-reset event
// that once set stays set, so a stop takes effect at once unless a probe runs. At the process's
// end, or when the library is unloaded, every thread is stopped and waited for before the static
// objects it uses are destroyed.
//
// Settings (environment, milliseconds; unset, empty or not a number gives the default):
//   QV_KEEPALIVE_PERIOD        the time between probes, default 600000
//   QV_KEEPALIVE_STOP_TIMEOUT  how long a stop waits for the thread to end, default 60000
// QVBase only.
#pragma once

#include <memory>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the keep-alive thread belongs to QVBase only"
#endif

#include "platform/handles.h"
#include "platform/wintypes.h"
#include "vcl/thread.h"

class TQVCom;
class TQVCrypt;

class TAliveThread : public vcl::TThread {
  VCL_CLASS(TAliveThread, vcl::TThread)
  // Made suspended; creates the stop event (HasStopEvent tells whether that worked).
  TAliveThread(std::shared_ptr<TQVCom> com, std::shared_ptr<TQVCrypt> crypt, platform::DWORD period);
  ~TAliveThread() override;

  bool HasStopEvent() const { return m_hStopEvent != nullptr; }
  // Asks the thread to end: sets the stop event.
  void RequestStop();

  std::shared_ptr<TQVCom> m_pCom;
  std::shared_ptr<TQVCrypt> m_pCrypt;
  // The thread that logged in; written before the thread is resumed.
  platform::DWORD m_dwOwnerThreadId = 0;
  platform::HANDLE m_hStopEvent = nullptr;

 protected:
  void Execute() override;

 private:
  platform::DWORD period_;
};

// The registered keep-alive thread; null when none is.
extern TAliveThread* g_AliveThread;

// The settings above.
platform::DWORD AlivePeriod();
platform::DWORD AliveStopTimeout();

// Starts the keep-alive thread for the calling thread's session over the two wrappers. A
// registered thread that has ended is destroyed first; one that still runs (its stop timed out)
// is told to stop and replaced, and goes when it ends. False when the thread or its stop event
// cannot be made (nothing stays registered then).
bool StartAliveThread(std::shared_ptr<TQVCom> com, std::shared_ptr<TQVCrypt> crypt);

// Stops the registered thread: sets its stop event and waits for it up to the stop timeout, then
// destroys it. Throws TException "[QVBase][AliveThread]Stop AliveThread timeout!" when it does
// not end in time; it then stays registered and ends after its running probe returns.
void StopAliveThread();

// The teardown's stop: every keep-alive thread is told to stop; the registered one is waited for
// up to the stop timeout (untilEnded: until it ends) and destroyed when it has ended. One that
// still runs stays registered with its share of the wrappers. Never throws.
void EndAliveThread(bool untilEnded);
