/*
 * Formats the current local moment through the platform's date and time calls with the system
 * default locale, turning any formatting failure into an empty text.
 */
#include "core/datetimetext.h"

#include "platform/localtime.h"

namespace {

// A formatting failure (which leaves the buffer unfilled) gives the empty text.
QVString DateText(const platform::SYSTEMTIME& time) {
  // Zero-filled, so the buffer holds a valid empty string even if the call writes nothing.
  char buffer[50] = {};
  if (platform::GetDateFormat(platform::LOCALE_SYSTEM_DEFAULT, platform::DATE_SHORTDATE, &time, nullptr,
                              buffer, sizeof buffer) == 0) {
    return QVString();
  }
  return QVString(buffer);
}

QVString TimeText(const platform::SYSTEMTIME& time) {
  char buffer[50] = {};
  if (platform::GetTimeFormat(platform::LOCALE_SYSTEM_DEFAULT,
                              platform::TIME_NOSECONDS | platform::TIME_FORCE24HOURFORMAT, &time, nullptr,
                              buffer, sizeof buffer) == 0) {
    return QVString();
  }
  return QVString(buffer);
}

platform::SYSTEMTIME Now() {
  platform::SYSTEMTIME time;
  platform::GetLocalTime(&time);
  return time;
}

}  // namespace

QVString GetDateText() { return DateText(Now()); }

QVString GetTimeText() { return TimeText(Now()); }

QVString GetDateTimeText() {
  const platform::SYSTEMTIME now = Now();
  // A failed part is empty while the blank stays: a failed date with time "14:05" gives " 14:05".
  return QVString(DateText(now) + " " + TimeText(now));
}
