// What both editions' server-time clock does: local time, the millisecond offset and the
// compact texts, in two time zones.
#include "util/sysdatetime.h"

#include <gtest/gtest.h>

#include "tests/support/fakeclock.h"
#include "tests/util/servertimes.h"

namespace {

using testsupport::FixedClock;
using testsupport::FixedZone;
using testsupport::LocalMs;
using testsupport::TimeZone;
using testsupport::UtcSeconds;

using testsupport::kFixedZones;

TEST(TSysDateTimeTest, NewClockTellsLocalTime) {
  for (const FixedZone& zone : kFixedZones) {
    TimeZone tz(zone.tz);
    // 07:08:09.750 on 5 March 2024, local time.
    const int64_t localMs = LocalMs(zone, 2024, 3, 5, 7, 8, 9) + 750;
    FixedClock clock(localMs);
    TSysDateTime time;
    EXPECT_EQ(time.GetDateTimeSince1970(), localMs - 750) << zone.tz;
    EXPECT_EQ(time.GetDateTime(), "20240305070809") << zone.tz;
    EXPECT_EQ(time.GetDate(), "20240305") << zone.tz;
  }
}

TEST(TSysDateTimeTest, MillisecondOffsetShowsTheServersWallClock) {
  // The server sends its wall-clock time, 12:00:00 on 1 January 2024, counted as if it were UTC.
  const int64_t serverMs = UtcSeconds(2024, 1, 1, 12, 0, 0) * 1000;
  for (const FixedZone& zone : kFixedZones) {
    TimeZone tz(zone.tz);
    FixedClock clock(UtcSeconds(2023, 6, 30, 23, 59, 59) * 1000 + 999);
    TSysDateTime time;
    time.SetDifferent(serverMs);
    EXPECT_EQ(time.GetDateTimeSince1970(), serverMs - zone.east * 1000) << zone.tz;
    EXPECT_EQ(time.GetDateTime(), "20240101120000") << zone.tz;
    clock.Advance(61 * 1000);
    EXPECT_EQ(time.GetDateTime(), "20240101120101") << zone.tz;
  }
}

TEST(TSysDateTimeTest, MillisecondOffsetCountsSummerTime) {
  TimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  FixedClock clock(UtcSeconds(2024, 7, 1, 10, 0, 0) * 1000);
  TSysDateTime time;
  time.SetDifferent(UtcSeconds(2024, 7, 1, 9, 30, 0) * 1000);
  EXPECT_EQ(time.GetDateTime(), "20240701093000");
}

// The server's wall clock whatever the local zone does: right after the server's time is given
// the texts show it, also where a summer-time change lies between the local clock and the
// server's time or the server's time falls into an hour the local zone skips or repeats, and
// later they have moved on by exactly the time passed. The offset is the server's clock minus
// the local wall clock.
TEST(TSysDateTimeTest, ServerWallClockWhateverTheLocalZone) {
  servertimes::ForEachCase([](const servertimes::LocalMoment& local, const servertimes::ServerTime& server,
                              FixedClock& clock, const std::string& at) {
    TSysDateTime time;
    time.SetDifferent(servertimes::WallMs(server.text));
    EXPECT_EQ(time.GetDateTime(), server.text) << at;
    EXPECT_EQ(time.GetDate(), std::string(server.text, 8)) << at;
    EXPECT_EQ(time.GetDateTimeSince1970(), servertimes::WallMs(server.text) - local.east * 1000) << at;
    clock.Advance(servertimes::kElapsedMs);
    EXPECT_EQ(time.GetDateTime(), server.later) << at;
  });
}

TEST(TSysDateTimeTest, AbsurdOffsetsStayDefined) {
  // Under the sanitizers this shows that no sum overflows; the texts stop at the clock's range.
  TimeZone tz("CST-8");
  FixedClock clock(UtcSeconds(2024, 1, 1) * 1000);
  TSysDateTime time;
  time.SetDifferent(INT64_MAX);
  EXPECT_EQ(time.GetDateTime(), "100000101075959");
  time.SetDifferent(INT64_MIN);
  EXPECT_FALSE(time.GetDateTime().empty());
}

TEST(TSysDateTimeTest, ToStringAndFillChar) {
  TSysDateTime time;
  EXPECT_EQ(time.ToString(-42), "-42");
  EXPECT_EQ(time.FillChar("7", 2, '0', false), "07");
  EXPECT_EQ(time.FillChar("7", 3, ' ', true), "7  ");
}

}  // namespace
