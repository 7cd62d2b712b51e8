#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(ClockTest, InjectedClockIsReadUntilRestored) {
  platform::SetClock([] { return int64_t{1704110400123}; });
  EXPECT_EQ(platform::NowMs(), 1704110400123);
  EXPECT_EQ(platform::Now(), 1704110400);
  platform::SetClock([] { return int64_t{-1500}; });
  EXPECT_EQ(platform::Now(), -2);
  platform::SetClock(nullptr);
  EXPECT_GT(platform::Now(), 1704110400);
}

// The tick count moves with the monotonic clock: by the time slept, and not by more than the
// time that passed between the two reads (whole milliseconds, so one may be lost to rounding).
TEST(ClockTest, TickCountAdvances) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  const uint32_t first = platform::GetTickCount();
  std::this_thread::sleep_for(milliseconds(30));
  const uint32_t second = platform::GetTickCount();
  const auto passed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  const uint32_t moved = second - first;
  EXPECT_GE(moved, 29u);
  EXPECT_LE(moved, static_cast<uint32_t>(passed) + 1);
}

}  // namespace
