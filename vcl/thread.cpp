/*
 * Runs Execute on a std::thread that Resume creates, and keeps the finished flag, the fatal
 * exception and the FreeOnTerminate flag under one mutex. Run publishes the outcome and sets the
 * manual-reset event. After that, exactly one of Run or SetFreeOnTerminate deletes a self-freeing
 * thread. The destroying delete joins before any destructor runs. process_ marks the starting
 * process, so a fork's copy neither waits nor joins.
 */
#include "vcl/thread.h"

#include "platform/threads.h"

namespace vcl {

TThread::TThread() : handle_(platform::CreateEvent(nullptr, platform::TRUE, platform::FALSE, nullptr)) {}

TThread::~TThread() {
  if (thread_.joinable()) {
    if (InAnotherProcess()) {
      thread_.detach();
    } else {
      Terminate();
      thread_.join();
    }
  }
  platform::CloseHandle(handle_);
}

// This runs before any destructor, so the join waits while the derived object that Execute may use
// is still whole. A thread deleting itself skips the join, and dynamic_cast<void*> finds the most
// derived object's start to free.
void TThread::operator delete(TThread* thread, std::destroying_delete_t) {
  if (thread->thread_.joinable() && thread->thread_.get_id() != std::this_thread::get_id() &&
      !thread->InAnotherProcess()) {
    thread->Terminate();
    thread->thread_.join();
  }
  void* memory = dynamic_cast<void*>(thread);
  thread->~TThread();
  ::operator delete(memory);
}

void TThread::Resume() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!suspended_) return;
  // A thread that cannot be made (memory or the system's threads ran out) leaves it suspended.
  process_ = platform::GetCurrentProcessId();
  try {
    // Resume holds mutex_ here, and Run locks it before it can detach thread_, so thread_ is
    // always assigned by then.
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    process_ = 0;
    throw;
  }
  suspended_ = false;
}

bool TThread::FreeOnTerminate() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return freeOnTerminate_;
}

void TThread::SetFreeOnTerminate(bool freeOnTerminate) {
  bool finished;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    freeOnTerminate_ = freeOnTerminate;
    finished = finished_;
  }
  // The flag is set and finished is read under the same lock that Run uses to set finished and
  // read the flag, so whichever runs second does the delete.
  if (freeOnTerminate && finished) delete this;
}

bool TThread::WaitFor(platform::DWORD milliseconds) {
  if (InAnotherProcess()) return false;
  return platform::WaitForSingleObject(handle_, milliseconds) == platform::WAIT_OBJECT_0;
}

bool TThread::InAnotherProcess() const {
  const platform::DWORD process = process_;
  return process != 0 && process != platform::GetCurrentProcessId();
}

bool TThread::Finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

std::exception_ptr TThread::FatalException() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fatal_;
}

void TThread::Run() {
  threadId_ = platform::GetCurrentThreadId();
  std::exception_ptr fatal;
  try {
    Execute();
  } catch (...) {
    fatal = std::current_exception();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  fatal_ = fatal;
  finished_ = true;
  const bool free = freeOnTerminate_;
  // The event is set while the lock is held, so a waiter woken by it already sees finished_ and
  // fatal_.
  platform::SetEvent(handle_);
  lock.unlock();
  // Past this point only a self-deleting thread touches the object: its owner may delete it now
  // (the destructor joins this thread).
  if (free) {
    thread_.detach();
    delete this;
  }
}

}  // namespace vcl
