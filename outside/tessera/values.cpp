/*
 * Converts between scalar values and their text form. ScalarText renders a scalar as text.
 * ReadNumber classifies a text once, as a boolean word or a decimal number, and records whether
 * the number is integral and fits int64. Each FromText overload then narrows that Number to its
 * own type and answers a Conversion. NotA and OutOfRange turn a refused conversion into a message
 * named after the Kind.
 */
#include "outside/tessera/values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "text/ascii.h"

namespace tessera {

namespace {

// Indexed by the numeric value of Kind, so the 13 names must follow the enum's order; a new kind
// needs its name here at the same place.
const char* const kKindNames[] = {"a bool",  "an int",      "a long",       "an int64", "a double",
                                  "a text",  "a pointer",   "binary",       "a map",    "a list",
                                  "a table", "an INI area", "a record area"};

// What the text form of a value says: a boolean, or a decimal number.
struct Number {
  bool isBoolean = false;
  bool boolean = false;
  bool negative = false;
  bool integral = false;  // an optional '-' and digits only
  // Set only for integral text whose whole value parses into int64; integer means something only
  // when this is true.
  bool fitsInt64 = false;
  int64_t integer = 0;
  // Views the caller's text, so a Number must not outlive the string it was read from.
  std::string_view text;
};

// The text is the lower-case word in any letter case.
bool EqualsNoCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (ascii::ToLower(text[i]) != lower[i]) return false;
  }
  return true;
}

// A boolean ("true"/"false" in any letter case), or a decimal number: an optional '-', digits
// with at most one '.', at least one digit, and an optional exponent.
std::optional<Number> ReadNumber(std::string_view text) {
  Number number;
  number.text = text;
  if (EqualsNoCase(text, "true") || EqualsNoCase(text, "false")) {
    number.isBoolean = true;
    // Only "true" has four letters, so "TRUE" gives true and "False" (five letters) gives false.
    number.boolean = text.size() == 4;
    return number;
  }
  size_t i = 0;
  number.negative = !text.empty() && text[0] == '-';
  if (number.negative) ++i;
  size_t digits = 0;
  bool point = false;
  // Digits and points are counted together: "5.", ".5" and "-1.25" pass, "1.2.3" fails on its
  // second point, and "." or "-" fail for want of a digit.
  for (; i < text.size() && (ascii::IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] != '.') {
      ++digits;
    } else if (point) {
      return std::nullopt;
    } else {
      point = true;
    }
  }
  if (digits == 0) return std::nullopt;
  bool exponent = false;
  // The exponent needs at least one digit after its optional sign: "1e5" and "1E-3" pass, "1e" and
  // "1e+" fail.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    exponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t start = i;
    while (i < text.size() && ascii::IsDigit(text[i])) ++i;
    if (i == start) return std::nullopt;
  }
  // Anything left over, as in "12abc" or a trailing space, rejects the whole text; a leading '+'
  // has already failed for want of digits.
  if (i != text.size()) return std::nullopt;
  number.integral = !point && !exponent;
  if (number.integral) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number.integer);
    number.fitsInt64 = error == std::errc() && end == text.data() + text.size();
  }
  return number;
}

template <class T>
std::string DecimalText(T value) {
  char text[40];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

template <class Integer>
Conversion ToInteger(const Number& number, Integer& out) {
  if (number.isBoolean) {
    out = number.boolean ? 1 : 0;
    return Conversion::kDone;
  }
  // Decimals and exponents are refused as not a number, not truncated: "2.0" does not read as an
  // int.
  if (!number.integral) return Conversion::kNotANumber;
  // Range is checked against the target type: "3000000000" fits int64 but exceeds int32's
  // 2147483647, so an int read gets kOutOfRange, as does any integer beyond int64.
  if (!number.fitsInt64 || number.integer < std::numeric_limits<Integer>::min() ||
      number.integer > std::numeric_limits<Integer>::max()) {
    return Conversion::kOutOfRange;
  }
  out = static_cast<Integer>(number.integer);
  return Conversion::kDone;
}

}  // namespace

std::string NotA(Kind kind) { return std::string("value is not ") + kKindNames[static_cast<int>(kind)]; }

std::string OutOfRange(Kind kind) {
  return std::string("value out of range for ") + kKindNames[static_cast<int>(kind)];
}

std::optional<std::string> ScalarText(const Value& value) {
  switch (KindOf(value)) {
    case Kind::kBool:
      return std::get<BoolValue>(value).value ? "true" : "false";
    case Kind::kInt:
      return DecimalText(std::get<IntValue>(value).value);
    case Kind::kLong:
      return DecimalText(std::get<LongValue>(value).value);
    case Kind::kInt64:
      return DecimalText(std::get<Int64Value>(value).value);
    case Kind::kDouble:
      return DecimalText(std::get<DoubleValue>(value).value);
    case Kind::kText:
      return std::get<TextValue>(value).value;
    case Kind::kPointer:
      return DecimalText(std::get<PointerValue>(value).value);
    case Kind::kBinary:
      return std::get<BinaryValue>(value).value;
    default:
      return std::nullopt;
  }
}

Conversion FromText(const std::string& text, bool& out) {
  std::optional<Number> number = ReadNumber(text);
  if (!number) return Conversion::kNotANumber;
  if (number->isBoolean) {
    out = number->boolean;
    return Conversion::kDone;
  }
  if (!number->integral) return Conversion::kNotANumber;
  // Any nonzero integer is true, even one too large for int64: "2" and "-7" give true, "0" and
  // "-0" give false.
  out = !number->fitsInt64 || number->integer != 0;
  return Conversion::kDone;
}

Conversion FromText(const std::string& text, int32_t& out) {
  std::optional<Number> number = ReadNumber(text);
  return number ? ToInteger(*number, out) : Conversion::kNotANumber;
}

Conversion FromText(const std::string& text, int64_t& out) {
  std::optional<Number> number = ReadNumber(text);
  return number ? ToInteger(*number, out) : Conversion::kNotANumber;
}

Conversion FromText(const std::string& text, double& out) {
  std::optional<Number> number = ReadNumber(text);
  if (!number) return Conversion::kNotANumber;
  if (number->isBoolean) {
    out = number->boolean ? 1 : 0;
    return Conversion::kDone;
  }
  double real = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), real);
  // from_chars reports a value beyond double's range, such as "1e999", as an error, and that is
  // answered as out of range.
  if (error != std::errc() || !std::isfinite(real)) return Conversion::kOutOfRange;
  out = real;
  return Conversion::kDone;
}

Conversion FromText(const std::string& text, uint64_t& out) {
  std::optional<Number> number = ReadNumber(text);
  // Booleans are not integral, so unlike the other overloads this one treats "true" as not a
  // number.
  if (!number || !number->integral) return Conversion::kNotANumber;
  // Any negative integer, even "-0", is out of range for the unsigned type.
  if (number->negative) return Conversion::kOutOfRange;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() ? Conversion::kDone : Conversion::kOutOfRange;
}

}  // namespace tessera
