/*
 * Reads and writes the host's KEY=VALUE lists with this edition's kSeparator; a null parameter
 * text parses as the empty list.
 */
#include "session/hostparams.h"

namespace hostparams {

STLUtil::StringMap Parse(const char* params) {
  STLUtil::StringMap items;
  STLUtil::ParseString(params == nullptr ? std::string() : std::string(params), items, kSeparator);
  return items;
}

std::string Value(const STLUtil::StringMap& params, const std::string& key) {
  return STLUtil::GetValue(params, key);
}

std::string ResultList(const STLUtil::StringMap& items) {
  return STLUtil::ToString(items, kSeparator, false);
}

}  // namespace hostparams
