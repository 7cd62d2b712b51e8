// TThread: a thread of the class library, over the platform's threads and events.
//
// A thread is made suspended and starts running Execute when Resume is called (a C++ base
// cannot run the derived Execute from its constructor). Nothing suspends or ends a running
// thread from outside: Terminate only sets Terminated, which Execute reads. Handle is an event
// set when Execute has returned, to wait on with the platform's WaitForSingleObject; WaitFor is
// the bounded join. Deleting a thread that runs terminates it and waits for it before any of its
// object goes (a thread object on the stack must have finished when it goes); a thread with
// FreeOnTerminate deletes itself when Execute returns (setting it on a thread that has finished
// deletes it at once). An exception leaving Execute is kept as FatalException.
//
// A child of fork holds a copy of a thread object, not its thread, which runs on in the parent
// alone: there InAnotherProcess is true, WaitFor answers false at once, and deleting the copy
// lets the thread go without waiting for it.
#pragma once

#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <new>
#include <thread>

#include "platform/handles.h"
#include "platform/wintypes.h"
#include "vcl/export.h"
#include "vcl/object.h"

// GCC 12 takes the destroying delete of TThread for a mismatch with the new-expression that
// made the object; it is not one (it frees with the global delete), so that warning is off where
// this header is included.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace vcl {

class VCL_API TThread : public TObject {
  VCL_CLASS(TThread, TObject)
  TThread();
  ~TThread() override;
  // delete: terminates a running thread and waits for it while the whole object still exists.
  void operator delete(TThread* thread, std::destroying_delete_t);

  // Starts a suspended thread; nothing for one that runs or ran. When the thread cannot be made
  // it throws (std::bad_alloc, std::system_error) and the object stays suspended.
  void Resume();
  bool Suspended() const { return suspended_; }
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool FreeOnTerminate() const;
  void SetFreeOnTerminate(bool freeOnTerminate);

  // A manual-reset event, set once Execute has returned.
  platform::HANDLE Handle() const { return handle_; }
  // Waits up to milliseconds (INFINITE: no limit) for Execute to return; true when it has.
  bool WaitFor(platform::DWORD milliseconds);
  bool Finished() const;
  // The running thread's id (0 before it starts).
  platform::DWORD ThreadID() const { return threadId_; }
  // Whether the thread was started in another process (this object is a fork's copy).
  bool InAnotherProcess() const;
  std::exception_ptr FatalException() const;

 protected:
  virtual void Execute() = 0;

 private:
  void Run();

  platform::HANDLE handle_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::atomic<bool> suspended_{true};
  std::atomic<bool> terminated_{false};
  std::atomic<platform::DWORD> threadId_{0};
  // The process that started the thread (0 before it starts).
  std::atomic<platform::DWORD> process_{0};
  bool finished_ = false;
  bool freeOnTerminate_ = false;
  std::exception_ptr fatal_;
};

}  // namespace vcl
