/*
 * Field checks that answer true or false. The ASCII-class checks test each byte with std::all_of.
 * IsName and IsEmail walk whole characters with mbcs::CharLength, so a trail byte is never read as
 * punctuation. The date and time checks first confirm the text is all digits, then read
 * fixed-width fields with StrUtil::ToInt.
 */
#include "util/validators.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/localclock.h"
#include "text/ascii.h"
#include "text/mbcs.h"
#include "util/strutil.h"

namespace {

using ascii::IsDigit;
using ascii::IsLetter;

// The bytes that a name may not hold.
constexpr std::string_view kNameForbidden = "~`!@#$%^&*()|\\{}[]:;\"'<>,/?";

// True when each byte, read as a signed value, is the one before it plus step.
bool StepsBy(const std::string& text, int step) {
  // For texts of 0 or 1 byte the loop never runs, which is why IsSimplePasswd treats them as too
  // simple.
  for (size_t i = 1; i < text.size(); ++i) {
    // The sum is taken in int, not int8_t, so 0x7F followed by 0x80 (-128) does not count as a
    // step of 1.
    if (static_cast<int8_t>(text[i]) != static_cast<int8_t>(text[i - 1]) + step) return false;
  }
  return true;
}

bool IsAccountChar(char c) { return IsDigit(c) || IsLetter(c) || c == '-' || c == '(' || c == ')'; }

bool AllOf(std::string_view text, bool (*accept)(char)) {
  return std::all_of(text.begin(), text.end(), accept);
}

// Callers check for all digits first, so ToInt's hex, sign and white-space paths are never
// reached.
int NumberAt(const std::string& text, size_t pos, size_t count) {
  return StrUtil::ToInt(text.substr(pos, count));
}

}  // namespace

bool IsName(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) {
    // A lead byte is skipped, and the loop then jumps past its trail byte, so a trail byte such as
    // 0x5C is never tested against the forbidden set.
    if (mbcs::IsLeadByte(text[i])) continue;
    if (kNameForbidden.find(text[i]) != std::string_view::npos) return false;
  }
  return true;
}

bool IsAllDigit(const std::string& text) { return std::all_of(text.begin(), text.end(), IsDigit); }

bool IsAlphanumeric(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c) || IsLetter(c); });
}

bool IsSimplePasswd(const std::string& text) {
  return StepsBy(text, 0) || StepsBy(text, 1) || StepsBy(text, -1);
}

bool IsDateA(int year, int month, int day) {
  // A month outside 1 to 12 is rejected here, before DaysInMonth is asked.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  return day >= 1 && day <= platform::localclock::DaysInMonth(year, month);
}

bool IsDate(const std::string& text) {
  if (text.size() != 8 || !IsAllDigit(text)) return false;
  return IsDateA(NumberAt(text, 0, 4), NumberAt(text, 4, 2), NumberAt(text, 6, 2));
}

bool IsTime(const std::string& text) {
  if (text.size() != 6 || !IsAllDigit(text)) return false;
  // Fields are all digits, so they cannot be negative and only upper bounds are needed. For
  // example, "235960" fails on the seconds.
  return NumberAt(text, 0, 2) <= 23 && NumberAt(text, 2, 2) <= 59 && NumberAt(text, 4, 2) <= 59;
}

bool IsCurrency(const std::string& text) {
  std::string_view rest = text;
  // Only one sign is removed, so "+-1" fails the digit test.
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
  const size_t point = rest.find('.');
  const std::string_view integer = rest.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  // "12." passes with an empty fraction, while ".5" and a bare "+" fail because the integer part
  // is empty.
  return !integer.empty() && integer.size() <= 13 && fraction.size() <= 2 && AllOf(integer, IsDigit) &&
         AllOf(fraction, IsDigit);
}

bool IsTelphone(const std::string& text) {
  if (text.size() < 6 || text.size() > 22) return false;
  return AllOf(text, [](char c) { return IsDigit(c) || c == '-' || c == '(' || c == ')' || c == ' '; });
}

bool IsEmail(const std::string& text) {
  if (text.size() > 35) return false;
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) {
    // Because the walk is by character, a trail byte equal to 0x40 stays with its character. "a@"
    // fails because its '@' is the last byte.
    if (text[i] == '@' && i + 1 < text.size()) return true;
  }
  return false;
}

bool IsCertNo(const std::string& text) { return AllOf(text, IsAccountChar); }

bool IsAccount(const std::string& text) {
  return text.size() >= 2 && text.size() <= 35 && AllOf(text, IsAccountChar);
}
