/*
 * Tests how local time is broken down under a fixed clock and a POSIX TZ setting, and the date and
 * time formatting calls: system formats, picture letters, double-byte pictures, buffer sizes and
 * the error codes for bad input.
 */
#include "platform/localtime.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/clock.h"
#include "platform/lasterror.h"
#include "tests/support/codepagescope.h"
#include "tests/support/fakeclock.h"

namespace {

using namespace platform;

// 2024-05-06 06:05:09.250 UTC, a Monday.
constexpr int64_t kMoment = 1714975509250;

// Both helpers turn a zero return into "<failed>", so a failure compares as plain text.
std::string Date(DWORD flags, const SYSTEMTIME* time, const char* format) {
  char out[50];
  if (GetDateFormat(LOCALE_SYSTEM_DEFAULT, flags, time, format, out, sizeof out) == 0) return "<failed>";
  return out;
}

std::string Time(DWORD flags, const SYSTEMTIME* time, const char* format) {
  char out[50];
  if (GetTimeFormat(LOCALE_SYSTEM_DEFAULT, flags, time, format, out, sizeof out) == 0) return "<failed>";
  return out;
}

TEST(LocalTimeTest, BreaksDownInTheZoneOfTz) {
  testsupport::FixedClock clock(kMoment);
  // "CST-8" is eight hours east of UTC, so 06:05:09 UTC becomes 14:05:09 on the same day.
  testsupport::TimeZone zone("CST-8");
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2024);
  EXPECT_EQ(t.wMonth, 5);
  EXPECT_EQ(t.wDay, 6);
  EXPECT_EQ(t.wDayOfWeek, 1);
  EXPECT_EQ(t.wHour, 14);
  EXPECT_EQ(t.wMinute, 5);
  EXPECT_EQ(t.wSecond, 9);
  EXPECT_EQ(t.wMilliseconds, 250);
  GetSystemTime(&t);
  EXPECT_EQ(t.wHour, 6);

  // Under this rule May falls in daylight time, UTC-4, so 06:05 UTC becomes 02:05.
  testsupport::TimeZone east("EST5EDT,M3.2.0,M11.1.0");
  GetLocalTime(&t);
  EXPECT_EQ(t.wHour, 2);  // daylight-saving time in May
}

TEST(DateTextTest, SystemFormatsAndPictures) {
  testsupport::FixedClock clock(kMoment);
  testsupport::TimeZone zone("CST-8");
  EXPECT_EQ(Date(DATE_SHORTDATE, nullptr, nullptr) + " " +
                Time(TIME_NOSECONDS | TIME_FORCE24HOURFORMAT, nullptr, nullptr),
            "2024-5-6 14:05");
  // Fields in SYSTEMTIME order: year, month, day of week, day, hour, minute, second, milliseconds.
  const SYSTEMTIME morning{2009, 3, 0, 15, 7, 8, 9, 0};
  struct Case {
    bool date;
    DWORD flags;
    const char* format;
    std::string text;
  };
  // Quoted text is copied as it stands, '' gives one quote, y gives 9 for 2009, and
  // TIME_NOMINUTESORSECONDS drops the minutes and seconds along with the separators before them.
  const Case cases[] = {
      {true, 0, nullptr, "2009-3-15"},
      {true, 0, "yyyyMMdd", "20090315"},
      {true, 0, "yy/M/d 'at' ''", "09/3/15 at '"},
      {true, 0, "'it''s' y", "it's 9"},
      {false, 0, nullptr, "7:08:09"},
      {false, TIME_NOSECONDS, nullptr, "7:08"},
      {false, TIME_NOMINUTESORSECONDS, "HH:mm:ss", "07"},
      {false, 0, "hh:mm:ss tt", "07:08:09 AM"},
      {false, TIME_NOTIMEMARKER, "h:mm t", "7:08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date ? Date(c.flags, &morning, c.format) : Time(c.flags, &morning, c.format), c.text)
        << c.format;
  }
  const SYSTEMTIME evening{2009, 3, 0, 15, 19, 0, 0, 0};
  // h counts in 12 hours by default, and TIME_FORCE24HOURFORMAT makes it give 19.
  EXPECT_EQ(Time(0, &evening, "h tt"), "7 PM");
  EXPECT_EQ(Time(TIME_FORCE24HOURFORMAT, &evening, "h:mm"), "19:00");
}

// A double-byte character in a picture stands for itself, even when its trail byte is a
// picture letter (GBK 0x81 'd', 0x81 'M', 0x81 's').
TEST(DateTextTest, PicturesKeepDoubleByteCharacters) {
  testsupport::CodePageScope gbk(kCodePageGbk);
  const SYSTEMTIME t{2009, 3, 0, 15, 7, 8, 9, 0};
  const std::string lead = "\x81";
  const std::string day = lead + "d";
  const std::string month = lead + "M";
  const std::string second = lead + "s";
  // Each lead byte and its letter are copied whole, while the plain M and d beside them still
  // format as 3 and 15.
  EXPECT_EQ(Date(0, &t, ("yyyy" + month + "M" + day + "d" + day).c_str()),
            "2009" + month + "3" + day + "15" + day);
  EXPECT_EQ(Time(0, &t, ("H" + second + "mm" + second).c_str()), "7" + second + "08" + second);
}

TEST(DateTextTest, BuffersAndBadInput) {
  const SYSTEMTIME t{2024, 2, 0, 29, 23, 59, 59, 0};
  EXPECT_EQ(GetDateFormat(LOCALE_SYSTEM_DEFAULT, 0, &t, nullptr, nullptr, 0), 10);  // "2024-2-29" and its NUL
  char small[5];
  // Five bytes cannot hold the ten that are needed.
  EXPECT_EQ(GetDateFormat(LOCALE_SYSTEM_DEFAULT, 0, &t, nullptr, small, sizeof small), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  // 2023 is not a leap year, so February 29 is refused, and hour 24 is out of range.
  const SYSTEMTIME notADate{2023, 2, 0, 29, 0, 0, 0, 0};
  const SYSTEMTIME notATime{2023, 2, 0, 28, 24, 0, 0, 0};
  EXPECT_EQ(Date(0, &notADate, nullptr), "<failed>");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(Time(0, &notATime, nullptr), "<failed>");
  // DATE_LONGDATE is refused as a flag, and the picture "dddd" fails as well.
  EXPECT_EQ(Date(DATE_LONGDATE, &t, nullptr), "<failed>");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(Date(0, &t, "dddd"), "<failed>");
}

}  // namespace
