/*
 * Writes and removes the test application's registry values through the platform registry calls
 * under the key AppRegistryKey builds for kApp. A null value deletes its name, and a sub-key that
 * cannot be opened or made throws.
 */
#include "tests/sysinfo/registry_fixture.h"

#include <stdexcept>

#include "platform/registry.h"
#include "util/appregistry.h"

namespace sysinfo_test {

void WriteRegistry(const std::string& subKey,
                   const std::map<std::string, std::optional<std::string>>& values) {
  using namespace platform;
  HKEY key = nullptr;
  // Opens the sub-key, or makes it when missing, with full access, so values can be set and
  // deleted in one pass.
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, AppRegistryKey(kApp, subKey).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                     nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot create the key " + subKey);
  }
  for (const auto& [name, value] : values) {
    if (!value) {
      RegDeleteValue(key, name.c_str());
      continue;
    }
    // REG_SZ data is stored with its terminating NUL, and the size passed counts it: "4.1.2" is
    // written as 6 bytes.
    const std::string data = *value + '\0';
    RegSetValueEx(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                  static_cast<DWORD>(data.size()));
  }
  RegCloseKey(key);
}

void DeleteRegistry(const std::string& subKey) {
  // Removes the whole sub-key with its values, so a later load finds the key missing rather than
  // empty.
  platform::RegDeleteKey(platform::HKEY_LOCAL_MACHINE, AppRegistryKey(kApp, subKey).c_str());
}

}  // namespace sysinfo_test
