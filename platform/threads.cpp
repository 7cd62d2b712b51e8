/*
 * Maps the system's critical sections, events, thread ids and fiber-local storage onto the C++
 * standard library and pthreads. Events live in the handle table as detail::HandleObject objects;
 * each call finds one with FindEvent, which fails with ERROR_INVALID_HANDLE for an unknown handle
 * or one of another kind. Critical sections are recursive mutexes ready from construction.
 * Fiber-local indexes are pthread keys cast to DWORD, so a thread's value and its end-of-thread
 * callback follow pthread's rules.
 */
#include "platform/threads.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/lasterror.h"

namespace platform {

namespace {

// set_ is guarded by mutex_; waiters use changed_ with a predicate, so spurious wake-ups are
// ignored and a Set before the wait is not missed.
class Event : public detail::HandleObject {
 public:
  Event(bool manualReset, bool set) : manual_reset_(manualReset), set_(set) {}

  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      set_ = true;
    }
    // An automatic event can release only one waiter, so waking one is enough; a manual event
    // releases all of them.
    if (manual_reset_) {
      changed_.notify_all();
    } else {
      changed_.notify_one();
    }
  }

  void Reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    set_ = false;
  }

  bool Wait(DWORD milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto isSet = [this] { return set_; };
    if (milliseconds == INFINITE) {
      changed_.wait(lock, isSet);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet)) {
      return false;
    }
    // The automatic event is cleared under the same lock in which the waiter saw it set, so each
    // Set ends at most one wait.
    if (!manual_reset_) set_ = false;
    return true;
  }

 private:
  const bool manual_reset_;
  bool set_;
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Sets the last error itself, so callers only turn a null result into FALSE or WAIT_FAILED.
std::shared_ptr<Event> FindEvent(HANDLE handle) {
  std::shared_ptr<Event> event = detail::FindHandleAs<Event>(handle);
  if (!event) SetLastError(ERROR_INVALID_HANDLE);
  return event;
}

}  // namespace

void InitializeCriticalSection(CRITICAL_SECTION*) {}
void DeleteCriticalSection(CRITICAL_SECTION*) {}
void EnterCriticalSection(CRITICAL_SECTION* section) { section->lock.lock(); }
BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) { return section->lock.try_lock() ? TRUE : FALSE; }
void LeaveCriticalSection(CRITICAL_SECTION* section) { section->lock.unlock(); }

HANDLE CreateEvent(void* /*security*/, BOOL manualReset, BOOL initialState, const char* name) {
  // The name is checked before any event is created, so a refused call adds no handle.
  if (name != nullptr) return Refuse<HANDLE>(ERROR_NOT_SUPPORTED, "named events are not supported");
  return detail::AddHandle(std::make_shared<Event>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
  std::shared_ptr<Event> object = FindEvent(event);
  if (!object) return FALSE;
  object->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event) {
  std::shared_ptr<Event> object = FindEvent(event);
  if (!object) return FALSE;
  object->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  std::shared_ptr<Event> object = FindEvent(handle);
  if (!object) return WAIT_FAILED;
  return object->Wait(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

namespace {

// The id is asked of the kernel once per thread; a forked child forgets the parent's.
thread_local DWORD t_threadId = 0;

void ForgetThreadId() { t_threadId = 0; }

// Registers the reset for the child side of fork: the forking thread's cached parent id is
// cleared, so the next call asks the kernel for the child's id.
[[maybe_unused]] const int kForgetAtFork = pthread_atfork(nullptr, nullptr, ForgetThreadId);

}  // namespace

DWORD GetCurrentThreadId() {
  // 0 marks "not asked yet" on this thread; the kernel gives no thread the id 0.
  if (t_threadId == 0) t_threadId = static_cast<DWORD>(syscall(SYS_gettid));
  return t_threadId;
}

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

DWORD MillisecondsSetting(const char* name, DWORD builtIn) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return builtIn;
  DWORD ms = 0;
  const char* end = value + std::strlen(value);
  // from_chars into an unsigned type rejects a sign, leading spaces and values past DWORD's range;
  // stop == end also rejects trailing text, so "250ms" gives builtIn.
  const auto [stop, error] = std::from_chars(value, end, ms);
  return error == std::errc() && stop == end ? ms : builtIn;
}

DWORD FlsAlloc(PFLS_CALLBACK_FUNCTION callback) {
  pthread_key_t key;
  // The callback becomes the key's pthread destructor, which pthread calls at thread exit only for
  // a non-null value.
  if (pthread_key_create(&key, callback) != 0) {
    return Refuse<DWORD>(ERROR_NOT_ENOUGH_MEMORY, "no thread value is left", FLS_OUT_OF_INDEXES);
  }
  return static_cast<DWORD>(key);
}

BOOL FlsFree(DWORD index) {
  // pthread_key_delete runs no destructors, hence no callbacks for values still set.
  if (pthread_key_delete(static_cast<pthread_key_t>(index)) != 0) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "no thread value of that index");
  }
  return TRUE;
}

BOOL FlsSetValue(DWORD index, void* value) {
  if (pthread_setspecific(static_cast<pthread_key_t>(index), value) != 0) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "no thread value of that index");
  }
  return TRUE;
}

}  // namespace platform
