/*
 * Converts the fixed-point Currency to and from text, and builds one from a double by rounding to
 * the nearest ten-thousandth. TryStrToCurr scans the text into a digit string, a count of decimals
 * and an exponent. It then shifts and rounds that digit string into a count of ten-thousandths in
 * 128-bit arithmetic before checking the int64 range. StrToCurr wraps it and throws on failure,
 * while CurrToStrF rounds Val with DropDigits and builds the text with the separators from
 * FormatSettings().
 */
#include "vcl/currency.h"

#include <cmath>
#include <limits>

#include "vcl/sysutils.h"

namespace vcl {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// value * 10^-drop rounded half away from zero.
int64_t DropDigits(int64_t value, int drop) {
  int64_t scale = 1;
  for (int i = 0; i < drop; ++i) scale *= 10;
  const int64_t quotient = value / scale;
  const int64_t remainder = value % scale;
  // Division truncates toward zero, so the remainder carries the value's sign and half or more
  // either way moves the quotient one step away from zero: 12345 with drop 2 gives 123, 12350
  // gives 124, -12350 gives -124.
  if (remainder * 2 >= scale) return quotient + 1;
  if (remainder * 2 <= -scale) return quotient - 1;
  return quotient;
}

}  // namespace

Currency::Currency(double value) : Val(std::llround(value * 10000.0)) {}

bool TryStrToCurr(std::string_view text, Currency& value) {
  // Read on each call, so a '.' is not a separator when DecimalSeparator is ','; it then ends the
  // digit scan and the text fails the final end check.
  const char separator = FormatSettings().DecimalSeparator;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // Only spaces are skipped, and at most one sign is taken.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;  // every digit read, the decimals counted apart
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits += text[i];
      if (point) ++decimals;
    } else if (text[i] == separator && !point) {
      point = true;
    } else {
      break;
    }
  }
  // "5." and ".5" pass, but a lone sign or separator has no digits and fails.
  if (digits.empty()) return false;
  int exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i])) return false;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      // Keeps the int from overflowing; any exponent above 1000 fails, even "0e2000".
      if (exponent > 1000) return false;
    }
    if (negativeExponent) exponent = -exponent;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return false;

  // The digits stand for digits * 10^shift ten-thousandths; dropped digits round the rest
  // half away from zero.
  const int shift = 4 - decimals + exponent;
  // Example: "12.345e1" gives digits "12345", 3 decimals and exponent 1, so shift is 2 and the
  // count is 1234500, which is 123.45.
  std::string integral;
  bool roundUp = false;
  if (shift >= 0) {
    // With any nonzero digit and a shift above 19, the count would need more than 19 digits;
    // all-zero digits go on and end as zero.
    if (digits.find_first_not_of('0') != std::string::npos && shift > 19) return false;
    integral = digits + std::string(static_cast<size_t>(shift), '0');
  } else {
    // Example: "1.234567" gives shift -2 and first 5, so integral is "12345" and the dropped '6'
    // rounds it up to 12346; the magnitude is rounded before the sign is applied, so halves go
    // away from zero.
    const long first = static_cast<long>(digits.size()) + shift;  // the first digit dropped
    // A negative first means even the first kept place lies past the digits: "5e-6" is half a
    // hundredth of a ten-thousandth and becomes 0, while "5e-5" (first 0) rounds up to 1.
    if (first >= 0) {
      integral = digits.substr(0, static_cast<size_t>(first));
      roundUp = digits[static_cast<size_t>(first)] >= '5';
    }
  }
  const size_t nonZero = integral.find_first_not_of('0');
  // Leading zeros go; an all-zero or empty string becomes empty and reads as 0.
  integral.erase(0, nonZero == std::string::npos ? integral.size() : nonZero);
  // The int64 maximum has 19 digits, so a longer string can never fit.
  if (integral.size() > 19) return false;
  unsigned __int128 scaled = 0;
  for (char c : integral) scaled = scaled * 10 + static_cast<unsigned>(c - '0');
  if (roundUp) ++scaled;
  const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
  // A negative value may be one larger in magnitude, reaching the int64 minimum.
  if (scaled > limit + (negative ? 1 : 0)) return false;
  // Negating through uint64 wraps to the int64 minimum without signed overflow.
  value = Currency::FromScaled(negative ? static_cast<int64_t>(0 - static_cast<uint64_t>(scaled))
                                        : static_cast<int64_t>(scaled));
  return true;
}

Currency StrToCurr(std::string_view text) {
  Currency value;
  if (!TryStrToCurr(text, value)) {
    throw EConvertError("'" + AnsiString(text) + "' is not a valid floating point value");
  }
  return value;
}

AnsiString CurrToStrF(Currency value, TFloatFormat format, int digits) {
  // Clamps digits to 0..4: -1 acts as 0 and 7 as 4.
  digits = digits < 0 ? 0 : digits > 4 ? 4 : digits;
  const TFormatSettings& settings = FormatSettings();
  // Example: Val 123456 (12.3456) with 2 digits gives 1235, then whole "12" and fraction "35", so
  // "12.35".
  const int64_t rounded = DropDigits(value.Val, 4 - digits);
  const bool negative = rounded < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(rounded) : static_cast<uint64_t>(rounded);
  uint64_t scale = 1;
  for (int i = 0; i < digits; ++i) scale *= 10;
  const std::string whole = std::to_string(magnitude / scale);
  std::string fraction = std::to_string(magnitude % scale);
  // Pads the fraction to the requested width: 1205 with 2 digits gives "5", which becomes "05".
  // With 0 digits nothing is inserted and the fraction is not written.
  fraction.insert(0, static_cast<size_t>(digits) - (digits == 0 ? 0 : fraction.size()), '0');

  // The sign comes from the rounded value, so -0.004 with 2 digits prints "0.00" without a minus.
  AnsiString out = negative ? "-" : "";
  for (size_t i = 0; i < whole.size(); ++i) {
    // Puts a separator before each group of three counted from the right, so "1234567" becomes
    // "1,234,567" when the separator is ','; a '\0' separator turns grouping off.
    if (format == ffNumber && settings.ThousandSeparator != '\0' && i > 0 && (whole.size() - i) % 3 == 0) {
      out += settings.ThousandSeparator;
    }
    out += whole[i];
  }
  if (digits > 0) {
    out += settings.DecimalSeparator;
    out += fraction;
  }
  return out;
}

}  // namespace vcl
