/*
 * Builds an application's registry key path and reads every value of that key from
 * HKEY_LOCAL_MACHINE.
 */
#include "util/appregistry.h"

#include "platform/registry.h"
#include "util/registryutil.h"

std::string AppRegistryKey(const std::string& appName, const std::string& subKey) {
  return "SOFTWARE\\XQB\\" + appName + "\\" + subKey;
}

bool ReadAppRegistryOf(const std::string& appName, const std::string& subKey, STLUtil::StringMap& values) {
  STLUtil::StringMap read;
  // Reads into a local map so that a failed read leaves values untouched.
  if (!ReadReg(platform::HKEY_LOCAL_MACHINE, AppRegistryKey(appName, subKey), read)) return false;
  values.swap(read);
  return true;
}
