// The part of StrUtil that only QVBaseV1 holds.
#include <charconv>
#include <cmath>

#include "util/mbcs.h"
#include "util/strutil.h"

namespace StrUtil {

std::string::size_type Find(const std::string& text, const std::string& pattern) {
  return mbcs::Find(text, pattern);
}

std::string CutEndChar(const std::string& text, char c) {
  size_t last = text.find_last_not_of(c);
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

unsigned int CalTrimChar(const std::string& text, bool fromStart, const char& c) {
  size_t other = fromStart ? text.find_first_not_of(c) : text.find_last_not_of(c);
  if (other == std::string::npos) return static_cast<unsigned int>(text.size());
  return static_cast<unsigned int>(fromStart ? other : text.size() - 1 - other);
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

std::string DoubleToString(double value) {
  // Fixed notation needs at most 309 integer digits, a sign, a point and six decimals.
  char buffer[330];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (ec != std::errc()) return std::string();
  return std::string(buffer, end);
}

}  // namespace StrUtil
