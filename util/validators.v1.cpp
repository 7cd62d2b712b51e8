// The checks that only QVBaseV1 holds.
#include <algorithm>
#include <string_view>

#include "platform/localclock.h"
#include "text/ascii.h"
#include "text/mbcs.h"
#include "util/chinesewords.h"
#include "util/strutil.h"
#include "util/validators.h"

namespace {

using ascii::IsDigit;
using ascii::IsLetter;

bool IsAccountChar(char c) { return IsDigit(c) || IsLetter(c) || c == '-' || c == '(' || c == ')'; }

bool AllOf(std::string_view text, bool (*accept)(char)) {
  return std::all_of(text.begin(), text.end(), accept);
}

// True when the text ends with the word and holds it at no earlier character boundary.
bool EndsWithOnly(const std::string& text, const std::string& word) {
  return word.size() <= text.size() && mbcs::Find(text, word) == text.size() - word.size();
}

bool EndsWithAnyWord(const std::string& text, std::span<const chinesewords::Word> words) {
  constexpr size_t kMaxLength = 20;
  if (text.size() > kMaxLength) return false;
  for (chinesewords::Word word : words) {
    if (EndsWithOnly(text, chinesewords::Text(word, false)) ||
        EndsWithOnly(text, chinesewords::Text(word, true))) {
      return true;
    }
  }
  return false;
}

int Number(const std::string& text, size_t pos, size_t count) {
  return StrUtil::ToInt(text.substr(pos, count));
}

}  // namespace

bool IsCertNo(const std::string& text) { return AllOf(text, IsAccountChar); }

bool IsAllChar(const std::string& text) {
  return AllOf(text, [](char c) { return c >= 0x21 && c <= 0x7E; });
}

bool IsDateA(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  return day >= 1 && day <= platform::localclock::DaysInMonth(year, month);
}

bool IsDate(const std::string& text) {
  if (text.size() != 8 || !IsAllDigit(text)) return false;
  return IsDateA(Number(text, 0, 4), Number(text, 4, 2), Number(text, 6, 2));
}

bool IsTime(const std::string& text) {
  if (text.size() != 6 || !IsAllDigit(text)) return false;
  return Number(text, 0, 2) <= 23 && Number(text, 2, 2) <= 59 && Number(text, 4, 2) <= 59;
}

bool IsCurrency(const std::string& text) {
  std::string_view rest = text;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  const size_t point = rest.find('.');
  const std::string_view integer = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  return !integer.empty() && integer.size() <= 13 && fraction.size() <= 2 && AllOf(integer, IsDigit) &&
         AllOf(fraction, IsDigit);
}

bool IsMobil(const std::string& text) {
  return text.size() == 11 && text.starts_with("13") && IsAllDigit(text);
}

bool IsTelphone(const std::string& text) {
  if (text.size() < 6 || text.size() > 22) return false;
  return AllOf(text, [](char c) { return IsDigit(c) || c == '-' || c == '(' || c == ')' || c == ' '; });
}

bool IsEmail(const std::string& text) {
  if (text.size() > 35) return false;
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) {
    if (text[i] == '@' && i + 1 < text.size()) return true;
  }
  return false;
}

bool IsAccount(const std::string& text) {
  return text.size() >= 2 && text.size() <= 35 && AllOf(text, IsAccountChar);
}

bool IsValidAccountNo(const std::string& text) { return IsAccount(text); }

bool IsProvince(const std::string& text) { return EndsWithAnyWord(text, chinesewords::ProvinceWords()); }

bool IsCity(const std::string& text) { return EndsWithAnyWord(text, chinesewords::CityWords()); }

bool CheckLength(const std::string& text, int minimum, int maximum) {
  const int64_t length = static_cast<int64_t>(text.size());
  return minimum <= length && length <= maximum;
}
