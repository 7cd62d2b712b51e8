/*
 * Reads and writes decimal numbers without a locale. ReadInt64 and ReadDouble scan white space, a
 * sign and digits by hand. ReadDouble then passes only the scanned span to std::from_chars and
 * calls Magnitude only when that span is out of range, to choose infinity or zero. General15 and
 * Fixed return an empty string when std::to_chars fails.
 */
#include "text/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "text/ascii.h"

namespace decimal {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

size_t SkipSpace(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  return i;
}

size_t SkipDigits(std::string_view text, size_t i) {
  while (i < text.size() && ascii::IsDigit(text[i])) ++i;
  return i;
}

// The power of ten of the first significant digit of a mantissa with a saturated exponent
// added, to tell an overflow from an underflow; a mantissa of zeros gives the lowest value.
int64_t Magnitude(std::string_view mantissa, int64_t exponent) {
  const size_t point = mantissa.find('.');
  const size_t integerDigits = point == std::string_view::npos ? mantissa.size() : point;
  for (size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.' || mantissa[i] == '0') continue;
    // A digit left of the point counts down from integerDigits - 1, one right of it from -1: in
    // "12.5" the '1' is at 1, and in "0.03" the '3' is at -2.
    const int64_t position = i < integerDigits ? static_cast<int64_t>(integerDigits - i) - 1
                                               : -static_cast<int64_t>(i - integerDigits);
    return position + exponent;
  }
  return std::numeric_limits<int64_t>::min();
}

}  // namespace

int64_t ReadInt64(std::string_view text) {
  size_t i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t end = SkipDigits(text, i);
  uint64_t value = 0;
  // A negative number may reach 2^63, so "-9223372036854775808" gives value 2^63 and 0 - value
  // converts to INT64_MIN.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (; i < end; ++i) {
    const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    // This holds exactly when value * 10 + digit would pass limit, so the test itself cannot wrap;
    // past it the value stops at the limit.
    if (value > (limit - digit) / 10) {
      value = limit;
      break;
    }
    value = value * 10 + digit;
  }
  return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

double ReadDouble(std::string_view text) {
  size_t i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t start = i;
  i = SkipDigits(text, i);
  size_t digits = i - start;
  if (i < text.size() && text[i] == '.') {
    const size_t fraction = i + 1;
    i = SkipDigits(text, fraction);
    digits += i - fraction;
  }
  // With no digit, as in "." or "-e5", no exponent is read.
  if (digits == 0) return 0.0;
  const size_t mantissaEnd = i;
  int64_t exponent = 0;
  // An 'e' not followed by digits leaves i at mantissaEnd, so "12e" reads as 12.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponentEnd = SkipDigits(text, j);
    if (exponentEnd > j) {
      // Far beyond any double; bounded so that Magnitude cannot overflow.
      constexpr int64_t kBound = int64_t{1} << 40;
      // The substring keeps the exponent's sign for ReadInt64.
      exponent = std::clamp(ReadInt64(text.substr(i + 1, exponentEnd - i - 1)), -kBound, kBound);
      i = exponentEnd;
    }
  }
  double value = 0.0;
  // The sign was consumed earlier, so from_chars sees only the unsigned mantissa and exponent.
  const auto [ptr, ec] =
      std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // "0.00123e400" has its first nonzero digit at -3, giving 397, an overflow; "5e-400" gives
    // -400, an underflow to zero.
    const bool overflow = Magnitude(text.substr(start, mantissaEnd - start), exponent) >= 0;
    value = overflow ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

std::string General15(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string Fixed(double value, int decimals) {
  // Fixed notation needs at most 309 integer digits, a sign, a point and the decimals.
  std::string buffer(330 + static_cast<size_t>(decimals < 0 ? 0 : decimals), '\0');
  const auto [end, ec] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return std::string();
  buffer.resize(static_cast<size_t>(end - buffer.data()));
  return buffer;
}

std::string GroupThousands(std::string_view integer) {
  // Sizes 6, 7 and 8 give heads of 3, 1 and 2; an empty text gives 0 and an empty result.
  const size_t head = integer.size() % 3 == 0 && !integer.empty() ? 3 : integer.size() % 3;
  std::string result(integer.substr(0, head));
  for (size_t i = head; i < integer.size(); i += 3) {
    result += ',';
    result += integer.substr(i, 3);
  }
  return result;
}

}  // namespace decimal
