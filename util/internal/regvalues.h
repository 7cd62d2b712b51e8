// Internal, not part of the API: the walk over a registry key's values that both forms of
// ReadReg share (a map of texts in the utility library, a record in QVBase).
#pragma once

#include <memory>
#include <string>

#include "platform/registry.h"

namespace regvalues {

// Opens subKey under root for reading; when that fails returns false and leaves values as they
// are. Otherwise removes every entry of values and stores each value of the key as name ->
// data up to its first NUL (string values come out as their text), whatever its length.
// Returns true when every value was read, false (keeping what was read) when the enumeration
// failed on the way. Map is any map from a text to a text.
template <class Map>
bool ReadValues(platform::HKEY root, const std::string& subKey, Map& values) {
  platform::HKEY opened = nullptr;
  if (platform::RegOpenKeyEx(root, subKey.c_str(), 0, platform::KEY_READ, &opened) !=
      platform::ERROR_SUCCESS) {
    return false;
  }
  const std::unique_ptr<platform::HKEY__, platform::LONG (*)(platform::HKEY)> key(opened,
                                                                                  platform::RegCloseKey);
  values.clear();
  std::string name;
  std::string data;
  for (platform::DWORD index = 0;; ++index) {
    const platform::LONG result = platform::RegEnumValue(key.get(), index, name, nullptr, &data);
    if (result == platform::ERROR_NO_MORE_ITEMS) return true;
    if (result != platform::ERROR_SUCCESS) return false;
    values[name] = data.substr(0, data.find('\0'));
  }
}

}  // namespace regvalues
