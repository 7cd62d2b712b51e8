/*
 * Turns the certificate's year, month and day texts into a class-library date. DateNumber checks
 * each text as a short run of ASCII digits, TryEncodeDate rejects dates that do not exist, and
 * either failure raises EConvertError quoting the three texts.
 */
#include "session/certdates.h"

#include "text/ascii.h"

namespace certdates {

namespace {

// The number of 1 to maxDigits ASCII digits; -1 for anything else.
int DateNumber(const std::string& text, size_t maxDigits) {
  // The digit limit keeps the value far inside int, at most 9999.
  if (text.empty() || text.size() > maxDigits) return -1;
  int value = 0;
  for (const char c : text) {
    if (!ascii::IsDigit(c)) return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

vcl::TDateTime EndDate(const std::string& year, const std::string& month, const std::string& day) {
  vcl::TDateTime date;
  const int y = DateNumber(year, 4);
  const int m = DateNumber(month, 2);
  const int d = DateNumber(day, 2);
  // A -1 marks a text that is not a number. For example, "2024", "4", "31" passes the digit
  // checks, but TryEncodeDate refuses 31 April.
  if (y < 0 || m < 0 || d < 0 || !vcl::TryEncodeDate(y, m, d, date)) {
    throw vcl::EConvertError("'" + year + "-" + month + "-" + day + "' is not a valid date");
  }
  return date;
}

}  // namespace certdates
