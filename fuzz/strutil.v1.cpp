// String helpers that take positions and numbers, on arbitrary text and arbitrary numbers.
#include <cstdint>
#include <cstring>
#include <string>

#include "text/mbcs.h"
#include "util/strutil.h"

// Input layout: four bytes read as an int32 in host byte order, a fill byte, a direction bit in
// the sixth byte, then the text; inputs under six bytes are skipped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  int32_t number;
  std::memcpy(&number, data, sizeof number);
  const char fill = static_cast<char>(data[4]);
  const bool right = (data[5] & 1) != 0;
  const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

  (void)StrUtil::ToInt(text);
  // The C++ remainder keeps the sign of number, so width lies in -4095..4095 and a negative width
  // must give an empty result; for example, number -5000 gives width -904 and an expected size of
  // 0.
  const int32_t width = number % 4096;
  const std::string filled = StrUtil::FillChar(text, width, fill, right);
  if (filled.size() != static_cast<size_t>(width < 0 ? 0 : width)) __builtin_trap();

  // The number is widened to int64 for the comparisons against the text size, so a negative int32
  // never turns into a huge unsigned value.
  const int32_t pos = StrUtil::GetReturnPos(text, number);
  if (number >= static_cast<int64_t>(text.size()) && pos != static_cast<int32_t>(text.size()))
    __builtin_trap();
  // A position strictly inside the text must come back as itself or as the position just before
  // it.
  if (number > 0 && number < static_cast<int64_t>(text.size()) && pos != number && pos != number - 1)
    __builtin_trap();

  const size_t split = text.size() / 2;
  const std::string haystack = text.substr(0, split);
  // The pattern is 0 to 3 bytes from the second half, with the count picked by the fill byte;
  // substr shortens it when the text runs out.
  const std::string pattern = text.substr(split, static_cast<size_t>(fill) % 4);
  const size_t found = StrUtil::Find(haystack, pattern);
  if (found != std::string::npos && haystack.compare(found, pattern.size(), pattern) != 0) __builtin_trap();

  const std::string lower = StrUtil::LowerCase(text);
  const std::string upper = StrUtil::UpperCase(text);
  // Case mapping must keep the byte length.
  if (lower.size() != text.size() || upper.size() != text.size()) __builtin_trap();
  (void)StrUtil::Replace(text, pattern, haystack);
  (void)StrUtil::TrimEx(text);
  return 0;
}
