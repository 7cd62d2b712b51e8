// A second thread for a test that interleaves two threads' calls step by step: each Run executes
// the call on that thread and returns when it is done. The thread lives, keeping whatever it holds
// per thread (a session, an object block), until the object goes. Header only.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace testsupport {

class CallThread {
 public:
  CallThread() : thread_([this] { Serve(); }) {}
  ~CallThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  CallThread(const CallThread&) = delete;
  CallThread& operator=(const CallThread&) = delete;

  void Run(std::function<void()> call) {
    std::unique_lock lock(mutex_);
    call_ = std::move(call);
    changed_.notify_all();
    changed_.wait(lock, [this] { return !call_; });
  }

 private:
  void Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return call_ || stop_; });
      if (!call_) return;
      lock.unlock();
      call_();
      lock.lock();
      call_ = nullptr;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> call_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace testsupport
