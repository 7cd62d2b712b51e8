// The keep-alive thread: while a user is logged in online, one background thread probes the
// bank's connection through the communication wrapper (TestCom with the text " ") once every
// period, until it is told to stop.
//
// The thread holds a share of the two wrappers it uses (QVBaseV1 hands it shares that do not
// own: its session record stops and joins the thread before the wrappers go). It ends at once
// when either wrapper is missing; else it first binds itself to the owner thread's session
// (QVCrypt, then QVCom: QVBase by the owner's thread id, QVBaseV1 to the thread that built the
// wrappers). A failure there, or an exception from a probe, ends it: QVBase writes one log line
// "[QVBase AliveThread]...", QVBaseV1 (which has no log) nothing. It sleeps in a wait on its
// stop event, a manual-reset event that once set stays set, so a stop takes effect at once
// unless a probe runs. A thread is never killed.
//
// QVBase: the login starts it on the thread that logged in (StartAliveThread), the logout stops
// it before the logout transaction (StopAliveThread), the teardown ends it (EndAliveThread). All
// three run on the host's thread; the thread object is registered in g_AliveThread. At the
// process's end, or when the library is unloaded, every thread is stopped and waited for before
// the static objects it uses are destroyed. QVBaseV1: the session record (session/globalvar.h)
// starts, stops and owns it.
//
// Settings (environment, milliseconds; unset, empty or not a number gives the default):
//   QV_KEEPALIVE_PERIOD        the time between probes, default 600000
//   QV_KEEPALIVE_STOP_TIMEOUT  how long a stop waits for the thread to end, default 60000
#pragma once

#include <memory>
#include <string>

#include "edition/export.h"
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
  // The thread that logged in; written before the thread is resumed (QVBase).
  platform::DWORD m_dwOwnerThreadId = 0;
  platform::HANDLE m_hStopEvent = nullptr;

 protected:
  void Execute() override;

 private:
  // Binds this thread to the owner's session in both wrappers (each edition its own way).
  void BindToOwner();
  // What becomes of the text of a failure that ended the thread (each edition its own way).
  static void ReportFailure(const std::string& message);

  platform::DWORD period_;
};

// The settings above.
platform::DWORD AlivePeriod();
platform::DWORD AliveStopTimeout();

#if !QV_EDITION_V1

// The registered keep-alive thread; null when none is.
extern TAliveThread* g_AliveThread;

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

#endif
