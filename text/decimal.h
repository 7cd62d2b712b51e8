// Locale-free reading and writing of decimal numbers, as the C library does in the "C"
// locale but without hexadecimal numbers, infinities or NaN in the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace decimal {

// Reads an integer at the start of the text: white space skipped, an optional sign, then the
// digits up to the first other byte; 0 when there are none. Values beyond 64 bits saturate.
int64_t ReadInt64(std::string_view text);

// Reads a decimal number at the start of the text: white space skipped, an optional sign,
// digits with at most one point, an optional exponent ("e", optional sign, digits); reading
// stops at the first other byte, and 0 is the result when no digit is read. Magnitudes beyond
// the range of a double give an infinity, those below it zero.
double ReadDouble(std::string_view text);

// The value as printf's "%.15g" writes it: 15 significant digits, no trailing zeros, an
// exponent only below 1e-4 or from 1e15 on ("1234.5", "-0.1", "1e+15").
std::string General15(double value);

// The value in fixed notation with the given number of decimals ("0.00").
std::string Fixed(double value, int decimals);

// The text with ',' put between groups of three bytes counted from its right end ("1234567"
// gives "1,234,567"; a group of one to three bytes remains at the left). The bytes are not
// inspected.
std::string GroupThousands(std::string_view integer);

}  // namespace decimal
