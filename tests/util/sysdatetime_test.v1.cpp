// The earlier edition's server-time clock: the 14-digit server time, the formatted texts and
// the calendar arithmetic at month and year ends, in two time zones and across summer time.
#include <gtest/gtest.h>

#include "tests/support/fakeclock.h"
#include "tests/util/servertimes.h"
#include "util/sysdatetime.h"

namespace {

using testsupport::FixedClock;
using testsupport::FixedZone;
using testsupport::LocalMs;
using testsupport::TimeZone;
using testsupport::UtcSeconds;

using testsupport::kFixedZones;

TEST(TSysDateTimeV1Test, ServerTextIsWhatTheClockThenTells) {
  for (const FixedZone& zone : kFixedZones) {
    TimeZone tz(zone.tz);
    FixedClock clock(LocalMs(zone, 2023, 6, 30, 8, 15, 0) + 400);
    TSysDateTime time;
    ASSERT_TRUE(time.SetDifferent("20240101120000")) << zone.tz;
    EXPECT_EQ(time.GetDateTime(), "20240101120000") << zone.tz;
    EXPECT_EQ(time.GetDateTimeSince1970(), LocalMs(zone, 2024, 1, 1, 12, 0, 0)) << zone.tz;
    clock.Advance(3600 * 1000);
    EXPECT_EQ(time.GetDateTime(), "20240101130000") << zone.tz;
    // Hour, minute and second are not checked: they carry over as the calendar does.
    ASSERT_TRUE(time.SetDifferent("20241231250000")) << zone.tz;
    EXPECT_EQ(time.GetDateTime(), "20250101010000") << zone.tz;
  }
}

// The 14-digit server time sets the same offset as the server's milliseconds: the texts show it
// and move on with the clock, whatever the local zone's summer time does between the two.
TEST(TSysDateTimeV1Test, ServerTextWhateverTheLocalZone) {
  servertimes::ForEachCase([](const servertimes::LocalMoment&, const servertimes::ServerTime& server,
                              FixedClock& clock, const std::string& at) {
    TSysDateTime time;
    ASSERT_TRUE(time.SetDifferent(std::string(server.text))) << at;
    EXPECT_EQ(time.GetDateTime(), server.text) << at;
    TSysDateTime fromMs;
    fromMs.SetDifferent(servertimes::WallMs(server.text));
    EXPECT_EQ(time.GetDateTimeSince1970(), fromMs.GetDateTimeSince1970()) << at;
    clock.Advance(servertimes::kElapsedMs);
    EXPECT_EQ(time.GetDateTime(), server.later) << at;
    EXPECT_EQ(time.GetDate(), std::string(server.later, 8)) << at;
  });
}

TEST(TSysDateTimeV1Test, BadServerTextLeavesTheOffset) {
  TimeZone tz("CST-8");
  FixedClock clock(UtcSeconds(2024, 5, 1) * 1000);
  TSysDateTime time;
  ASSERT_TRUE(time.SetDifferent("20240229120000"));
  const int64_t before = time.GetDateTimeSince1970();
  const char* bad[] = {
      "2024010112000",    // 13 digits
      "202401011200000",  // 15 digits
      "20230229120000",   // no 29 February in 2023
      "20241301120000",   // month 13
      "00000101120000",   // year 0
      "0x7E0101120000",   // fields are decimal: the year reads as 0, not 126
      "abcdefghijklmn",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(time.SetDifferent(text)) << text;
    EXPECT_EQ(time.GetDateTimeSince1970(), before) << text;
  }
  // Trailing non-digits of a field are ignored, a field without digits reads as 0.
  ASSERT_TRUE(time.SetDifferent("2024060112x5zz"));
  EXPECT_EQ(time.GetDateTime(), "20240601120000");
}

TEST(TSysDateTimeV1Test, FormattedTexts) {
  for (const FixedZone& zone : kFixedZones) {
    TimeZone tz(zone.tz);
    FixedClock clock(LocalMs(zone, 2024, 3, 5, 7, 8, 9) + 999);
    TSysDateTime time;
    EXPECT_EQ(time.FormatDateTime(), "2024-03-05 07:08:09") << zone.tz;
    EXPECT_EQ(time.FormatDate(), "2024-03-05") << zone.tz;
    EXPECT_EQ(time.FormatTime(), "07:08:09") << zone.tz;
    EXPECT_EQ(time.GetDate(), "20240305") << zone.tz;
    EXPECT_EQ(time.GetTime(), "070809") << zone.tz;
    EXPECT_EQ(time.GetYear(), 2024) << zone.tz;
    EXPECT_EQ(time.GetMonth(), 3) << zone.tz;
    EXPECT_EQ(time.GetDay(), 5) << zone.tz;
  }
}

TEST(TSysDateTimeV1Test, MonthAndYearEnds) {
  struct Case {
    int year, month, day, hour, minute, second;
    const char* firstThisMonth;
    const char* firstLastMonth;
    const char* next;
    const char* last;
  };
  const Case cases[] = {
      {2024, 1, 15, 12, 0, 0, "20240101", "20231201", "20240116", "20240114"},
      {2024, 3, 1, 0, 0, 0, "20240301", "20240201", "20240302", "20240229"},
      {2023, 3, 1, 23, 59, 59, "20230301", "20230201", "20230302", "20230228"},
      {2024, 2, 28, 6, 0, 0, "20240201", "20240101", "20240229", "20240227"},
      {2023, 12, 31, 23, 59, 59, "20231201", "20231101", "20240101", "20231230"},
      {2025, 1, 1, 0, 0, 0, "20250101", "20241201", "20250102", "20241231"},
      {2000, 2, 29, 12, 0, 0, "20000201", "20000101", "20000301", "20000228"},
      {2024, 4, 30, 18, 0, 0, "20240401", "20240301", "20240501", "20240429"},
  };
  for (const FixedZone& zone : kFixedZones) {
    TimeZone tz(zone.tz);
    for (const Case& c : cases) {
      FixedClock clock(LocalMs(zone, c.year, c.month, c.day, c.hour, c.minute, c.second));
      TSysDateTime time;
      const std::string at = std::string(zone.tz) + " " + time.GetDateTime();
      EXPECT_EQ(time.FirstDayThisMonth(), c.firstThisMonth) << at;
      EXPECT_EQ(time.FirstDayLastMonth(), c.firstLastMonth) << at;
      EXPECT_EQ(time.NextDay(), c.next) << at;
      EXPECT_EQ(time.LastDay(), c.last) << at;
    }
  }
}

TEST(TSysDateTimeV1Test, NextAndLastDayFollowTheCalendarAcrossSummerTime) {
  // 31 March 2024 has 23 hours in this zone and 27 October 2024 has 25: a step of 86400
  // seconds would skip or repeat a date.
  TimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  FixedClock clock(UtcSeconds(2024, 3, 30, 22, 30, 0) * 1000);
  TSysDateTime time;
  ASSERT_EQ(time.GetDateTime(), "20240330233000");
  EXPECT_EQ(time.NextDay(), "20240331");
  clock.Set(UtcSeconds(2024, 3, 31, 22, 30, 0) * 1000);
  ASSERT_EQ(time.GetDateTime(), "20240401003000");
  EXPECT_EQ(time.LastDay(), "20240331");
  clock.Set(UtcSeconds(2024, 10, 26, 22, 30, 0) * 1000);
  ASSERT_EQ(time.GetDateTime(), "20241027003000");
  EXPECT_EQ(time.NextDay(), "20241028");
}

TEST(TSysDateTimeV1Test, IsDate) {
  TSysDateTime time;
  EXPECT_TRUE(time.IsDate(2000, 2, 29));
  EXPECT_FALSE(time.IsDate(1900, 2, 29));
  EXPECT_FALSE(time.IsDate(2024, 4, 31));
  EXPECT_FALSE(time.IsDate(10000, 1, 1));
}

}  // namespace
