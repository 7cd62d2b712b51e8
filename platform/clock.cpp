/*
 * Gives the process wall clock in milliseconds and seconds, with a replaceable source shared by
 * all threads behind one mutex, and a monotonic tick count that is never replaced.
 */
#include "platform/clock.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace platform {

namespace {

std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<const std::function<int64_t()>>& ClockSource() {
  static std::shared_ptr<const std::function<int64_t()>> source;
  return source;
}

}  // namespace

int64_t NowMs() {
  // The source is copied under the lock and called outside it, so a slow or reentrant source holds
  // no lock and a concurrent SetClock cannot destroy it mid-call.
  std::shared_ptr<const std::function<int64_t()>> source;
  {
    std::lock_guard<std::mutex> lock(ClockMutex());
    source = ClockSource();
  }
  if (source) return (*source)();
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Now() {
  int64_t ms = NowMs();
  // Rounds toward minus infinity before 1970: -1500 ms gives -((1500 + 999) / 1000) = -2.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void SetClock(std::function<int64_t()> nowMs) {
  std::lock_guard<std::mutex> lock(ClockMutex());
  if (nowMs) {
    ClockSource() = std::make_shared<const std::function<int64_t()>>(std::move(nowMs));
  } else {
    ClockSource().reset();
  }
}

uint32_t GetTickCount() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Truncating to 32 bits wraps the count roughly every 49.7 days.
  return static_cast<uint32_t>(ms);
}

}  // namespace platform
