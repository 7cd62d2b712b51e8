// The login lock (g_LoginLock): one login at a time in the process.
//
// Login, InitModule and Logout each take it without waiting and keep it for their whole run;
// while it is held each of them is refused with BAS0013, on the holder's own thread too (a host
// handler run by a modal login dialog). So no InitModule or Logout destroys or ends what a
// running login uses, and no login starts under a running InitModule or Logout. The lock lives
// as long as the library; loading the library starts it free. Both editions (QVBaseV1's
// login-in-progress flag).
#pragma once

#include <atomic>

class LoginLock {
 public:
  // True when the lock was free and is now held by the caller.
  bool TryEnter() { return !held_.exchange(true, std::memory_order_acquire); }
  void Leave() { held_.store(false, std::memory_order_release); }
  bool Held() const { return held_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> held_{false};
};

// The process's login lock; it has no destructor, so it outlives every teardown.
LoginLock& g_LoginLock();

// Holds the login lock for a scope when it was free.
class LoginLockHold {
 public:
  LoginLockHold() : taken_(g_LoginLock().TryEnter()) {}
  ~LoginLockHold() {
    if (taken_) g_LoginLock().Leave();
  }
  LoginLockHold(const LoginLockHold&) = delete;
  LoginLockHold& operator=(const LoginLockHold&) = delete;

  bool Taken() const { return taken_; }

 private:
  bool taken_;
};
