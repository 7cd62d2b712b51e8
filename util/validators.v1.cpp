// The checks that only QVBaseV1 holds.
#include <algorithm>
#include <span>

#include "text/mbcs.h"
#include "util/chinesewords.h"
#include "util/validators.h"

namespace {

// True when the text ends with the word and holds it at no earlier character boundary.
bool EndsWithOnly(const std::string& text, const std::string& word) {
  // Find returns the first occurrence on a character boundary, so it equals the end position only
  // when the word does not occur earlier. For an 8-byte text and a 2-byte word, Find must return
  // 6.
  return word.size() <= text.size() && mbcs::Find(text, word) == text.size() - word.size();
}

bool EndsWithAnyWord(const std::string& text, std::span<const chinesewords::Word> words) {
  constexpr size_t kMaxLength = 20;
  // The 20-byte limit is checked before any word is searched.
  if (text.size() > kMaxLength) return false;
  for (chinesewords::Word word : words) {
    // Each word is tried in both forms that chinesewords::Text gives, one for each flag value.
    if (EndsWithOnly(text, chinesewords::Text(word, false)) ||
        EndsWithOnly(text, chinesewords::Text(word, true))) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsAllChar(const std::string& text) {
  // A byte of 0x80 or above is negative when char is signed and above 0x7E when it is unsigned, so
  // it fails either way.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x21 && c <= 0x7E; });
}

bool IsMobil(const std::string& text) {
  return text.size() == 11 && text.starts_with("13") && IsAllDigit(text);
}

bool IsValidAccountNo(const std::string& text) { return IsAccount(text); }

bool IsProvince(const std::string& text) { return EndsWithAnyWord(text, chinesewords::ProvinceWords()); }

bool IsCity(const std::string& text) { return EndsWithAnyWord(text, chinesewords::CityWords()); }

bool CheckLength(const std::string& text, int minimum, int maximum) {
  // Widening the length to int64_t lets it compare correctly with int bounds, including negative
  // ones.
  const int64_t length = static_cast<int64_t>(text.size());
  return minimum <= length && length <= maximum;
}
