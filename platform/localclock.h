// Calendar fields of a moment, in the time zone of the process (TZ) or in UTC: the only place
// where the library asks the C library about time zones. TZ is read anew on every call, so that
// a changed TZ takes effect at once.
#pragma once

#include <cstdint>

#include "platform/api.h"

namespace platform::localclock {

struct Fields {
  int year;
  int month;   // 1 to 12
  int day;     // 1 to 31
  int hour;    // 0 to 23
  int minute;  // 0 to 59
  int second;  // 0 to 60
};

// The calendar fields of a moment in seconds since 1970-01-01 00:00 UTC, in the local zone (or
// in UTC when local is false), and its weekday (0 Sunday to 6 Saturday). False when the moment
// lies beyond what the system can break down.
QV_SYSTEM_API bool BreakDown(int64_t seconds, bool local, Fields& fields, int& weekday);

// The fields of a moment in seconds since 1970-01-01 00:00 UTC, on a wall clock east seconds
// ahead of UTC. Moments before the year 1 or after the year 9999 (UTC) count as the nearest
// end of that range.
QV_SYSTEM_API Fields Break(int64_t seconds, int64_t east);
// The fields counted as UTC, in seconds since 1970-01-01 00:00 UTC (Break's inverse with east
// 0): fields out of their range carry over (hour 25 is 1 o'clock the next day).
QV_SYSTEM_API int64_t UtcSeconds(const Fields& fields);
// The local zone's distance east of UTC at the moment, in seconds (28800 in UTC+8).
QV_SYSTEM_API int64_t ZoneEast(int64_t seconds);

// The number of days of the month (1 to 12) in the Gregorian calendar.
QV_SYSTEM_API int DaysInMonth(int year, int month);
// The calendar day after and the calendar day before the date; time fields stay as they are.
QV_SYSTEM_API Fields NextDate(Fields date);
QV_SYSTEM_API Fields PreviousDate(Fields date);

}  // namespace platform::localclock
