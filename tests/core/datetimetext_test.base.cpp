#include "core/datetimetext.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/fakeclock.h"

namespace {

using testsupport::UtcSeconds;

TEST(DateTimeTextTest, LocalDateAndTimeInTheSystemFormats) {
  testsupport::TimeZone zone("CST-8");
  testsupport::FixedClock clock(UtcSeconds(2024, 5, 6, 6, 5, 59) * 1000);  // 14:05:59 local
  EXPECT_EQ(GetDateText(), "2024-5-6");
  EXPECT_EQ(GetTimeText(), "14:05");
  EXPECT_EQ(GetDateTimeText(), "2024-5-6 14:05");

  clock.Set(UtcSeconds(2024, 12, 31, 1, 0) * 1000);  // 09:00 local
  EXPECT_EQ(GetDateTimeText(), "2024-12-31 9:00");
}

TEST(DateTimeTextTest, ShortlyAfterLocalMidnightTheDateIsTheNewLocalDate) {
  testsupport::FixedClock clock(UtcSeconds(2024, 5, 5, 16, 0, 30) * 1000);  // UTC still the 5th
  {
    testsupport::TimeZone zone("CST-8");
    EXPECT_EQ(GetDateTimeText(), "2024-5-6 0:00");
  }
  testsupport::TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(GetDateTimeText(), "2024-5-5 12:00");
}

// A clock that moves on between readings: the date and the time still come from one moment.
TEST(DateTimeTextTest, DateTimeReadsTheClockOnce) {
  testsupport::TimeZone zone("CST-8");
  testsupport::FixedClock restore(0);
  int64_t next = (UtcSeconds(2024, 5, 6, 16, 0) * 1000) - 1;  // one ms before local midnight
  platform::SetClock([&next] { return next++; });
  EXPECT_EQ(GetDateTimeText(), "2024-5-6 23:59");
  EXPECT_EQ(GetDateTimeText(), "2024-5-7 0:00");
}

}  // namespace
