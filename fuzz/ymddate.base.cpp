// ParseYmdDate of any bytes against a reading of its own: eight ASCII digits of an existing date
// of years 1 to 9999 give that day's number (days since 1899-12-30, counted here with the civil
// calendar's formula), anything else the exception the text deserves.
#include <cstdint>
#include <string>

#include "edition/exception.h"
#include "sysinfo/datestrings.h"

namespace {

bool EightDigits(const std::string& text) {
  if (text.size() != 8) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int Number(const std::string& text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string expectedError;
  int64_t expectedDay = 0;
  if (!EightDigits(text)) {
    expectedError = "QVMF100";
  } else {
    const int year = Number(text, 0, 4);
    const int month = Number(text, 4, 2);
    const int day = Number(text, 6, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) {
      expectedError = "QVMF101  ;" + text;
    } else {
      expectedDay = DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
    }
  }
  try {
    const vcl::TDateTime date = ParseYmdDate(text);
    if (!expectedError.empty() || date.Val != static_cast<double>(expectedDay)) __builtin_trap();
  } catch (const TException& e) {
    if (e.message != expectedError) __builtin_trap();
  }
  return 0;
}
