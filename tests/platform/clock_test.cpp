#include "platform/clock.h"

#include <gtest/gtest.h>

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

TEST(ClockTest, TickCountAdvances) {
  uint32_t first = platform::GetTickCount();
  uint32_t second = platform::GetTickCount();
  EXPECT_LE(static_cast<uint32_t>(second - first), 1000u);
}

}  // namespace
