#include "util/validators.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "text/ascii.h"
#include "text/mbcs.h"

namespace {

using ascii::IsDigit;
using ascii::IsLetter;

// The bytes that a name may not hold.
constexpr std::string_view kNameForbidden = "~`!@#$%^&*()|\\{}[]:;\"'<>,/?";

// True when each byte, read as a signed value, is the one before it plus step.
bool StepsBy(const std::string& text, int step) {
  for (size_t i = 1; i < text.size(); ++i) {
    if (static_cast<int8_t>(text[i]) != static_cast<int8_t>(text[i - 1]) + step) return false;
  }
  return true;
}

}  // namespace

bool IsName(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) {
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
