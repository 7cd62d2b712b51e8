#include "platform/localclock.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>

namespace platform::localclock {

namespace {

constexpr int64_t kFirstSecond = -62135596800;  // 0001-01-01 00:00:00 UTC
constexpr int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59 UTC

// Reads the zone again only when the TZ text changed since the last local break-down: with TZ
// unset, tzset() looks at the system's zone file on every call, which costs a file-system
// question per local time (one per log line). A change of that file while the process runs is
// seen at the next change of TZ, as Windows keeps its zone until it is told of a change.
void RefreshZone() {
  static std::mutex mutex;
  static std::string last;
  static bool known = false;
  const char* tz = std::getenv("TZ");
  std::lock_guard<std::mutex> lock(mutex);
  const bool set = tz != nullptr;
  std::string now = set ? std::string(1, '=') + tz : std::string();
  if (known && now == last) return;
  tzset();
  last = std::move(now);
  known = true;
}

bool BreakTm(int64_t seconds, bool local, std::tm& tm) {
  const auto t = static_cast<time_t>(seconds);
  tm = std::tm{};
  if (!local) return gmtime_r(&t, &tm) != nullptr;
  RefreshZone();
  return localtime_r(&t, &tm) != nullptr;
}

std::tm LocalTm(int64_t seconds) {
  std::tm tm;
  if (!BreakTm(std::clamp(seconds, kFirstSecond, kLastSecond), true, tm)) {
    tm = std::tm{};
    tm.tm_year = 70;
    tm.tm_mday = 1;
  }
  return tm;
}

Fields FieldsOf(const std::tm& tm) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

bool BreakDown(int64_t seconds, bool local, Fields& fields, int& weekday) {
  std::tm tm;
  if (!BreakTm(seconds, local, tm)) return false;
  fields = FieldsOf(tm);
  weekday = tm.tm_wday;
  return true;
}

Fields Break(int64_t seconds, int64_t east) {
  // Within the range, a wall clock of up to a day either side of UTC stays inside what gmtime
  // breaks down.
  const int64_t wall = std::clamp(seconds, kFirstSecond, kLastSecond) + std::clamp<int64_t>(east, -86400, 86400);
  std::tm tm;
  if (!BreakTm(wall, false, tm)) return {1970, 1, 1, 0, 0, 0};
  return FieldsOf(tm);
}

int64_t UtcSeconds(const Fields& fields) {
  std::tm tm{};
  tm.tm_year = fields.year - 1900;
  tm.tm_mon = fields.month - 1;
  tm.tm_mday = fields.day;
  tm.tm_hour = fields.hour;
  tm.tm_min = fields.minute;
  tm.tm_sec = fields.second;
  return static_cast<int64_t>(timegm(&tm));
}

int64_t ZoneEast(int64_t seconds) { return LocalTm(seconds).tm_gmtoff; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

Fields NextDate(Fields date) {
  if (date.day < DaysInMonth(date.year, date.month)) {
    ++date.day;
  } else if (date.month < 12) {
    ++date.month;
    date.day = 1;
  } else {
    ++date.year;
    date.month = 1;
    date.day = 1;
  }
  return date;
}

Fields PreviousDate(Fields date) {
  if (date.day > 1) {
    --date.day;
  } else if (date.month > 1) {
    --date.month;
    date.day = DaysInMonth(date.year, date.month);
  } else {
    --date.year;
    date.month = 12;
    date.day = 31;
  }
  return date;
}

}  // namespace platform::localclock
