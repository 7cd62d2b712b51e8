// The class library's fixed-point currency: a 64-bit count of ten-thousandths, and its
// conversions from and to text by the process's number formats (FormatSettings()).
#pragma once

#include <cstdint>
#include <string_view>

#include "vcl/export.h"
#include "vcl/object.h"

namespace vcl {

class VCL_API Currency {
 public:
  constexpr Currency() = default;
  constexpr Currency(int units) : Val(static_cast<int64_t>(units) * 10000) {}
  // Rounded to the nearest ten-thousandth, halves away from zero.
  explicit Currency(double value);
  static constexpr Currency FromScaled(int64_t scaled) {
    Currency c;
    c.Val = scaled;
    return c;
  }
  double ToDouble() const { return static_cast<double>(Val) / 10000.0; }

  friend constexpr Currency operator+(Currency a, Currency b) { return FromScaled(a.Val + b.Val); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromScaled(a.Val - b.Val); }
  friend constexpr Currency operator-(Currency a) { return FromScaled(-a.Val); }
  Currency& operator+=(Currency other) {
    Val += other.Val;
    return *this;
  }
  Currency& operator-=(Currency other) {
    Val -= other.Val;
    return *this;
  }
  friend constexpr auto operator<=>(Currency a, Currency b) = default;

  int64_t Val = 0;  // ten-thousandths
};

// Reads a number: blanks, an optional sign, digits with at most one decimal separator, an
// optional exponent (e or E, sign, digits), blanks. Decimals beyond the fourth are rounded.
// EConvertError ("'text' is not a valid floating point value") for anything else or a value
// outside the currency's range.
VCL_API Currency StrToCurr(std::string_view text);
VCL_API bool TryStrToCurr(std::string_view text, Currency& value);

enum TFloatFormat { ffFixed, ffNumber };

// The value with digits decimals (0 to 4; halves rounded away from zero) and the decimal
// separator; ffNumber also separates thousands.
VCL_API AnsiString CurrToStrF(Currency value, TFloatFormat format, int digits);

}  // namespace vcl
