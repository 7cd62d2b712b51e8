// StrUtil: small operations on byte strings in the system's 8-bit code page.
//
// A double-byte character is a lead byte of 0x80 or above followed by a trail byte. No
// function changes its argument. QVBaseV1 holds and exports the whole group; QVBase holds
// the subset outside the QV_EDITION_V1 blocks for its own units, with a TrimEx that also
// strips trailing full-width spaces (UpperCase is there for QVString's case mapping).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "edition/export.h"

namespace StrUtil {

// Lower-cases the ASCII letters; double-byte characters pass unchanged.
QV_V1_API std::string LowerCase(const std::string& text);
// Upper-cases the ASCII letters; double-byte characters pass unchanged.
QV_V1_API std::string UpperCase(const std::string& text);
// Removes leading spaces (0x20 only).
QV_V1_API std::string TrimLeft(const std::string& text);
// Removes trailing spaces (0x20 only).
QV_V1_API std::string TrimRight(const std::string& text);
// TrimRight, then TrimLeft.
QV_V1_API std::string Trim(const std::string& text);
// Removes NUL, TAB, LF, CR and space at both ends. QVBase then also removes trailing
// full-width spaces (0xA1 0xA1).
QV_V1_API std::string TrimEx(const std::string& text);
// The part of the text that TrimEx keeps, without a copy (not exported).
std::string_view TrimExView(std::string_view text);
// "0x"/"0X" followed by hexadecimal digits, or optional white space, sign and decimal
// digits; reading stops at the first other byte, no digits give 0, overflow wraps to 32 bits.
QV_V1_API int32_t ToInt(const std::string& text);
// Decimal text of the value.
QV_V1_API std::string ToString(int32_t value);
// Copy with every occurrence of from replaced by to, left to right, without rescanning the
// replacement. An occurrence starts on a character boundary, so a double-byte character is
// left whole (the 5C of Big5 B3 5C is no backslash). An empty from leaves the text unchanged.
QV_V1_API std::string Replace(const std::string& text, const std::string& from, const std::string& to);
// Pads with fill (on the right when right is set, else on the left) or cuts to width bytes.
// A negative width counts as 0.
QV_V1_API std::string FillChar(const std::string& text, int32_t width, char fill, bool right);
// Removes the leading run of c.
QV_V1_API std::string CutStartChar(const std::string& text, char c);

#if QV_EDITION_V1
// The "no position" value of Find.
inline constexpr std::string::size_type npos = std::string::npos;

// Position of the first occurrence of pattern that starts on a character boundary, or npos.
QV_V1_API std::string::size_type Find(const std::string& text, const std::string& pattern);
// Removes the trailing run of c. A double-byte character whose trail byte equals c is kept
// whole.
QV_V1_API std::string CutEndChar(const std::string& text, char c);
// Number of c bytes at the start (fromStart set) or at the end of the text; at the end, a
// trail byte equal to c belongs to its double-byte character and ends the count.
QV_V1_API unsigned int CalTrimChar(const std::string& text, bool fromStart, const char& c);
// A position at or before pos at which the text can be broken without splitting a
// double-byte character: pos - 1 when a double-byte character starts there, else pos; the
// length when pos is past the end.
QV_V1_API int32_t GetReturnPos(const std::string& text, int32_t pos);
// The number in fixed notation with six decimals ("1.500000").
QV_V1_API std::string DoubleToString(double value);
#endif

}  // namespace StrUtil
