/*
 * Helpers for byte strings in the system code page. LowerCase, UpperCase and Replace step through
 * whole characters with mbcs::CharLength, so they never map a trail byte or start a match on one.
 * The trims, FillChar and CutStartChar work on single bytes. TrimExView does TrimEx's work on a
 * view, and TrimEx only copies its result.
 */
#include "util/strutil.h"

#include <cstring>

#include "text/ascii.h"
#include "text/mbcs.h"

namespace StrUtil {

namespace {

// NUL counts as white space here, so NUL bytes at either end are trimmed along with TAB, LF, CR
// and space.
bool IsTrimExWhite(char c) { return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

std::string LowerCase(const std::string& text) {
  std::string result = text;
  // Only the byte at each character's start is mapped, so a trail byte that happens to be an ASCII
  // letter keeps its case.
  for (size_t i = 0; i < result.size(); i += mbcs::CharLength(result, i)) {
    result[i] = ascii::ToLower(result[i]);
  }
  return result;
}

std::string UpperCase(const std::string& text) {
  std::string result = text;
  for (size_t i = 0; i < result.size(); i += mbcs::CharLength(result, i)) {
    result[i] = ascii::ToUpper(result[i]);
  }
  return result;
}

std::string TrimLeft(const std::string& text) {
  // Only 0x20 counts: a leading tab stays, and a text made only of spaces gives the empty string.
  size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

std::string TrimRight(const std::string& text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string TrimEx(const std::string& text) { return std::string(TrimExView(text)); }

// The end is trimmed first, so the leading scan stops at end and never runs past it. An all-white
// text gives an empty view.
std::string_view TrimExView(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsTrimExWhite(text[end - 1])) --end;
  size_t start = 0;
  while (start < end && IsTrimExWhite(text[start])) ++start;
#if !QV_EDITION_V1
  // QVBase also drops trailing full-width spaces of GB2312/GBK (A1 A1).
  while (end - start >= 2 && static_cast<unsigned char>(text[end - 1]) == 0xA1 &&
         static_cast<unsigned char>(text[end - 2]) == 0xA1) {
    end -= 2;
  }
#endif
  // The result points into the caller's data and is valid only while that data lives.
  return text.substr(start, end - start);
}

int32_t ToInt(const std::string& text) {
  uint32_t value = 0;
  // The hex branch allows no white space or sign and stops at the first non-hex byte: "0x1G" gives
  // 1 and "0x" gives 0.
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    for (size_t i = 2; i < text.size(); ++i) {
      char c = text[i];
      uint32_t digit;
      if (c >= '0' && c <= '9') {
        digit = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        break;
      }
      value = value * 16 + digit;
    }
    return static_cast<int32_t>(value);
  }
  size_t i = 0;
  while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i]) != nullptr && text[i] != '\0') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + static_cast<uint32_t>(text[i] - '0');
  }
  // Negation is done in unsigned arithmetic: "-5" becomes 0u-5, which converts back to -5, and
  // "2147483648" wraps to INT32_MIN.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

std::string ToString(int32_t value) { return std::to_string(value); }

std::string Replace(const std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  size_t pos = mbcs::FindPattern(text, from, 0);
  if (pos == std::string::npos) return text;
  std::string result;
  result.reserve(text.size());
  size_t done = 0;
  // Each search starts at done, just past the previous match, so replaced text is never searched
  // again. For example, "aaa" with from "aa" and to "b" gives "ba".
  for (; pos != std::string::npos; pos = mbcs::FindPattern(text, from, done)) {
    result.append(text, done, pos - done);
    result += to;
    done = pos + from.size();
  }
  result.append(text, done, std::string::npos);
  return result;
}

std::string FillChar(const std::string& text, int32_t width, char fill, bool right) {
  size_t w = width < 0 ? 0 : static_cast<size_t>(width);
  // The first w bytes are kept whatever right says: "abc" with width 2 gives "ab", and with width
  // 5, fill '0' and left padding gives "00abc".
  if (w <= text.size()) return text.substr(0, w);
  if (right) return text + std::string(w - text.size(), fill);
  return std::string(w - text.size(), fill) + text;
}

std::string CutStartChar(const std::string& text, char c) {
  size_t start = text.find_first_not_of(c);
  return start == std::string::npos ? std::string() : text.substr(start);
}

}  // namespace StrUtil
