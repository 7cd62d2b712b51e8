// The part of TSysDateTime that only QVBaseV1 holds. Each operation reads the clock once, so
// its fields always belong to one moment.
#include "util/sysdatetime.h"
#include "platform/localclock.h"
#include "util/strutil.h"
#include "util/validators.h"

bool TSysDateTime::SetDifferent(std::string text) {
  if (text.size() != 14) return false;
  // Each field is read as a decimal number: "0x" is no hexadecimal prefix here.
  auto field = [&text](size_t pos, size_t count) {
    const std::string digits = text.substr(pos, count);
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return 0;
    return static_cast<int>(StrUtil::ToInt(digits));
  };
  const platform::localclock::Fields fields{field(0, 4), field(4, 2),  field(6, 2),
                                            field(8, 2), field(10, 2), field(12, 2)};
  if (!IsDate(fields.year, fields.month, fields.day)) return false;
  // The server's wall clock counted as UTC, as the server's milliseconds are counted.
  SetDifferent(int64_t{platform::localclock::UtcSeconds(fields) * 1000});
  return true;
}

int TSysDateTime::GetYear() { return CurrentFields().year; }

int TSysDateTime::GetMonth() { return CurrentFields().month; }

int TSysDateTime::GetDay() { return CurrentFields().day; }

std::string TSysDateTime::GetTime() { return TimeText(CurrentFields(), ""); }

std::string TSysDateTime::FormatDateTime() {
  const platform::localclock::Fields now = CurrentFields();
  return DateText(now, "-") + " " + TimeText(now, ":");
}

std::string TSysDateTime::FormatDate() { return DateText(CurrentFields(), "-"); }

std::string TSysDateTime::FormatTime() { return TimeText(CurrentFields(), ":"); }

std::string TSysDateTime::FirstDayThisMonth() {
  const platform::localclock::Fields now = CurrentFields();
  return ToString(now.year) + TwoDigits(now.month) + "01";
}

std::string TSysDateTime::FirstDayLastMonth() {
  const platform::localclock::Fields now = CurrentFields();
  const bool january = now.month == 1;
  return ToString(january ? now.year - 1 : now.year) + TwoDigits(january ? 12 : now.month - 1) + "01";
}

std::string TSysDateTime::NextDay() { return DateText(platform::localclock::NextDate(CurrentFields()), ""); }

std::string TSysDateTime::LastDay() {
  return DateText(platform::localclock::PreviousDate(CurrentFields()), "");
}

bool TSysDateTime::IsDate(int year, int month, int day) { return IsDateA(year, month, day); }
