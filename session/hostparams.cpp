/*
 * Parses and writes the host lists with the record text's field separator, and reads InitModule's
 * three values, checking them before any caller can use them. It also tests that an application
 * name is one plain name and converts handles to and from decimal text.
 */
#include "session/hostparams.h"

#include <cstdint>

#include "edition/exception.h"
#include "text/mbcs.h"
#include "text/recordtext.h"
#include "util/strutil.h"

namespace hostparams {

STLUtil::StringMap Parse(const char* params) {
  STLUtil::StringMap items;
  STLUtil::ParseString(params == nullptr ? std::string() : std::string(params), items,
                       recordtext::kFieldSeparator);
  return items;
}

std::string Value(const STLUtil::StringMap& params, const std::string& key) {
  return STLUtil::GetValue(params, key);
}

std::string ResultList(const STLUtil::StringMap& items) {
  return STLUtil::ToString(items, recordtext::kFieldSeparator, false);
}

InitParams ReadInitParams(const char* params) {
  const STLUtil::StringMap items = Parse(params);
  InitParams init{Value(items, "APPNAM"), Value(items, "CONTYP"), WindowOf(Value(items, "PARENT"))};
  if (!IsPlainName(init.appName)) throw TException("BAS0002 Invalid application name.");
  if (init.connType.empty()) throw TException("BAS0003 Invalid connection method.");
  return init;
}

bool IsPlainName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  // Steps through the name one character at a time: for a double-byte character, i moves by 2 and
  // the trail byte is never tested, so a trail byte 0x5C is not read as a backslash.
  for (size_t i = 0; i < name.size(); i += mbcs::CharLength(name, i)) {
    if (mbcs::CharLength(name, i) == 2) continue;
    const auto c = static_cast<unsigned char>(name[i]);
    if (c == '\\' || c == '/' || c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// intptr_t keeps the handle's full width and its sign, so the handle is written as a signed
// decimal number of all its digits.
std::string HandleText(const void* handle) { return std::to_string(reinterpret_cast<intptr_t>(handle)); }

platform::HWND WindowOf(const std::string& text) {
  return reinterpret_cast<platform::HWND>(static_cast<intptr_t>(StrUtil::ToInt(text)));
}

}  // namespace hostparams
