// The keep-alive thread: while a user is logged in online, one background thread probes the
// bank's connection through the communication wrapper (TestCom with the text " ") once every
// period, until it is told to stop.
//
// The thread holds a share of the two wrappers it uses, so that they live as long as it runs. It
// ends at once when either wrapper is missing; else it first binds itself to the owner thread's
// session (QVCrypt, then QVCom: QVBase by the owner's thread id, QVBaseV1 to the thread that
// built the wrappers). A failure there, or an exception from a probe, ends it: QVBase writes one
// log line "[QVBase AliveThread]...", QVBaseV1 (which has no log) nothing. It sleeps in a wait on
// its stop event, a manual-reset event that once set stays set, so a stop takes effect at once
// unless a probe runs. A thread is never killed.
//
// Every stop waits for the thread at most the stop timeout. A thread still inside a probe then
// (a bank call that does not return) is left running with its shares and never waited for again
// (by a teardown, a host thread's end, the library's unloading or the process's end); the
// library is kept loaded until the process ends, since the thread runs its code (the unloading
// itself, where that is too late, excepted). A child of fork holds a copy of the parent's thread
// object, not the thread: no stop waits for it there, and the session it kept alive is the
// parent's (AliveInAnotherProcess).
//
// QVBase: the login starts it on the thread that logged in (StartAliveThread), the logout stops
// it before the logout transaction (StopAliveThread), the teardown ends it (EndAliveThread). All
// three run on the host's thread; the thread object is registered in g_AliveThread. At the
// process's end, or when the library is unloaded, the thread is stopped before the static objects
// it uses are destroyed. QVBaseV1: the session record (session/globalvar.h) starts, stops and
// owns it.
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
  // Whether the stop event has been set.
  bool StopRequested() const;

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

// Asks the thread to stop and waits for it up to milliseconds; true when it has ended, and at
// once for a fork's copy of a thread that runs in the parent. Either may be deleted then.
bool StopWithin(TAliveThread& thread, platform::DWORD milliseconds);

// Keeps this library loaded until the process ends: a thread left running runs its code.
void KeepLibraryLoaded();

// Lets go of a thread that did not stop in time: it runs on with its shares of the wrappers and
// deletes itself when it ends; the library stays loaded (KeepLibraryLoaded).
void LeaveRunning(TAliveThread* thread);

#if !QV_EDITION_V1

// The registered keep-alive thread; null when none is.
extern TAliveThread* g_AliveThread;

// Starts the keep-alive thread for the calling thread's session over the two wrappers. A
// registered thread that has ended (or a fork's copy) is destroyed first; one that still runs
// (its stop timed out) is told to stop and replaced, and goes when it ends. False when the
// thread or its stop event cannot be made (nothing stays registered then).
bool StartAliveThread(std::shared_ptr<TQVCom> com, std::shared_ptr<TQVCrypt> crypt);

// Stops the registered thread: sets its stop event and waits for it up to the stop timeout, then
// destroys it. Throws TException "[QVBase][AliveThread]Stop AliveThread timeout!" when it does
// not end in time; it then stays registered and ends after its running probe returns. A fork's
// copy is destroyed at once.
void StopAliveThread();

// The teardown's stop (InitModule's, the unloading's, the process's end): the registered thread
// is told to stop and waited for up to the stop timeout (not again when an earlier stop has
// timed out already), and destroyed when it has ended; one that still runs stays registered with
// its share of the wrappers. Replaced threads that have ended are destroyed; none is waited for.
// unloading: the library is going, too late to keep it loaded. Never throws.
void EndAliveThread(bool unloading);

// Whether the registered thread is a fork's copy: this process is a child of the one whose
// session it keeps alive.
bool AliveInAnotherProcess();

#endif
