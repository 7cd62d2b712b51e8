// Local time as the system gives it: the Windows-style time record of the current moment, and
// the system's date and time texts.
//
// The current moment is the process clock (platform/clock.h), so tests set it. The local zone
// is the one TZ names, read anew by every call (tests set TZ explicitly). The system's formats
// are those of a Simplified-Chinese system: short date "yyyy-M-d", time "H:mm:ss". (Arithmetic
// on calendar fields is platform/localclock.h.)
#pragma once

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;      // 1 to 12
  WORD wDayOfWeek;  // 0 Sunday to 6 Saturday
  WORD wDay;        // 1 to 31
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

// The current moment in the local zone, and in UTC.
QV_SYSTEM_API void GetLocalTime(SYSTEMTIME* time);
QV_SYSTEM_API void GetSystemTime(SYSTEMTIME* time);

inline constexpr DWORD DATE_SHORTDATE = 0x1;
inline constexpr DWORD DATE_LONGDATE = 0x2;
inline constexpr DWORD TIME_NOMINUTESORSECONDS = 0x1;
inline constexpr DWORD TIME_NOSECONDS = 0x2;
inline constexpr DWORD TIME_NOTIMEMARKER = 0x4;
inline constexpr DWORD TIME_FORCE24HOURFORMAT = 0x8;

// The date of time (null: the current local date) as a text: the system's short date
// "yyyy-M-d" when format is null (flags 0 or DATE_SHORTDATE), else the picture format (flags
// 0) made of y, yy, yyyy, M, MM, d, dd and 'quoted text'; any other character (a double-byte one
// whole, whatever its trail byte) stands for itself.
// Writes the text and its NUL into out and returns the bytes written; with size 0 returns the
// bytes needed. 0 on failure: ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_FLAGS (the long date has
// no form here), ERROR_INVALID_PARAMETER (a date that does not exist, a picture element such as
// ddd that has no form here).
QV_SYSTEM_API int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                                char* out, int size);

// The time of time (null: the current local time) as a text, with the system's format "H:mm:ss"
// when format is null, else the picture format made of h, hh (12-hour), H, HH, m, mm, s, ss, t,
// tt (A, AM / P, PM) and 'quoted text'. TIME_NOSECONDS drops the seconds and the text before
// them, TIME_NOMINUTESORSECONDS the minutes too, TIME_NOTIMEMARKER the marker,
// TIME_FORCE24HOURFORMAT writes h as H. Buffer rules and failures as GetDateFormat.
QV_SYSTEM_API int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, const char* format,
                                char* out, int size);

}  // namespace platform
