// The part of StrUtil that only QVBaseV1 holds.
#include "util/strutil.h"
#include "text/decimal.h"
#include "text/mbcs.h"

namespace StrUtil {

std::string::size_type Find(const std::string& text, const std::string& pattern) {
  return mbcs::Find(text, pattern);
}

namespace {

// Where the trailing run of single-byte characters c starts. The text is walked by
// characters, so a trail byte equal to c (the '\' of Big5 A5 5C) stays with its character.
size_t TrailingRunStart(const std::string& text, char c) {
  size_t start = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t length = mbcs::CharLength(text, i);
    i += length;
    if (length != 1 || text[i - 1] != c) start = i;
  }
  return start;
}

}  // namespace

std::string CutEndChar(const std::string& text, char c) { return text.substr(0, TrailingRunStart(text, c)); }

unsigned int CalTrimChar(const std::string& text, bool fromStart, const char& c) {
  if (!fromStart) return static_cast<unsigned int>(text.size() - TrailingRunStart(text, c));
  size_t other = text.find_first_not_of(c);
  return static_cast<unsigned int>(other == std::string::npos ? text.size() : other);
}

int32_t GetReturnPos(const std::string& text, int32_t pos) {
  if (pos >= static_cast<int64_t>(text.size())) return static_cast<int32_t>(text.size());
  if (pos <= 0) return pos;
  size_t target = static_cast<size_t>(pos);
  size_t i = 0;
  while (i < target) {
    if (mbcs::IsLeadByte(text[i])) {
      if (i == target - 1) return pos - 1;
      i += 2;
    } else {
      ++i;
    }
  }
  return pos;
}

std::string DoubleToString(double value) { return decimal::Fixed(value, 6); }

}  // namespace StrUtil
