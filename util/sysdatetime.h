// TSysDateTime: the server-time clock.
//
// It keeps the difference between the bank server's wall clock and the local wall clock (the
// offset, in milliseconds) and tells the current time as milliseconds since 1970 or as date
// and time texts, each built from the local clock (platform::Now) plus the offset. The texts
// are the local wall clock of the moment (the time zone of the process, TZ, with its summer
// time, read anew by every operation) plus the offset: the offset is taken and given back with
// the same distance from UTC, so the texts show the server's wall clock right after it is set
// and move on with the local clock. A new object holds offset 0 and so tells local time. (A
// summer-time change of the local zone while an offset is held moves the local wall clock, and
// the texts with it.)
//
// QVBaseV1 exports the full class. QVBase holds the subset outside the edition blocks plus
// SetOffset and GetOffset, through which its login and system information copy the offset.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"

namespace platform::localclock {
struct Fields;
}

class QV_V1_API TSysDateTime {
 public:
  TSysDateTime();
  ~TSysDateTime();

  // Sets the offset from m, milliseconds since 1970 on the server's wall clock: afterwards
  // GetDateTimeSince1970 gives m minus the local zone's distance east of UTC, so the texts
  // show m's value read as UTC (the server's wall-clock time).
  void SetDifferent(int64_t ms);
  // The local clock in whole seconds, times 1000, plus the offset.
  int64_t GetDateTimeSince1970();
  // The current moment as yyyymmddhhmmss (the year without leading zeros).
  std::string GetDateTime();
  // The first 8 characters of GetDateTime, yyyymmdd.
  std::string GetDate();
  // Decimal text of the value.
  std::string ToString(int32_t value);
  // As StrUtil::FillChar: pads with fill (on the right when right is set) or cuts to width.
  std::string FillChar(const std::string& text, int32_t width, char fill, bool right);

#if QV_EDITION_V1
  // Sets the offset from the server's date and time as 14 digits yyyymmddhhmmss, as
  // SetDifferent of those fields counted as UTC in milliseconds, so that GetDateTime right
  // afterwards gives that text. False, with the offset unchanged, when the text is not 14 bytes
  // long or its date does not exist; hour, minute and second are not checked (a field that is
  // not a number reads as 0, and fields carry over as the calendar does).
  bool SetDifferent(std::string text);
  // The year, month (1-12) and day (1-31) of the current moment.
  int GetYear();
  int GetMonth();
  int GetDay();
  // Characters 8 to 13 of GetDateTime, hhmmss.
  std::string GetTime();
  // The current moment as yyyy-mm-dd hh:mm:ss.
  std::string FormatDateTime();
  // yyyy-mm-dd.
  std::string FormatDate();
  // hh:mm:ss.
  std::string FormatTime();
  // The first day of the current month, yyyymm01.
  std::string FirstDayThisMonth();
  // The first day of the month before the current one, yyyymm01.
  std::string FirstDayLastMonth();
  // Tomorrow's date, yyyymmdd (the calendar day after the current one).
  std::string NextDay();
  // Yesterday's date, yyyymmdd (the calendar day before the current one).
  std::string LastDay();
  // The date exists (see IsDateA).
  bool IsDate(int year, int month, int day);
#else
  // Stores the offset unchanged.
  void SetOffset(int64_t offset) { offset_ = offset; }
  int64_t GetOffset() const { return offset_; }
#endif

 private:
  // The fields of the current moment (GetDateTimeSince1970 in whole seconds) on the local wall
  // clock of the real moment.
  platform::localclock::Fields CurrentFields();
  // The year in decimal, then month and day as two digits each, joined by separator.
  std::string DateText(const platform::localclock::Fields& fields, const char* separator);
  // Hour, minute and second as two digits each, joined by separator.
  std::string TimeText(const platform::localclock::Fields& fields, const char* separator);
  // The value as two decimal digits.
  std::string TwoDigits(int value);

  int64_t offset_;
};
