/*
 * Reads and writes QVBase's application registry sub-keys. The application name is fetched from
 * the shared store on each call and passed to the shared reader or into the HKEY_LOCAL_MACHINE key
 * for the write.
 */
#include "sysinfo/appregistry.h"

#include "bridges/storeclient.h"
#include "platform/registry.h"
#include "bridges/storekeys.h"
#include "util/registryutil.h"

namespace {

std::string CurrentAppName() { return StoreGetString(storekeys::kBaseAppNam); }

}  // namespace

bool ReadAppRegistry(const std::string& subKey, STLUtil::StringMap& values) {
  return ReadAppRegistryOf(CurrentAppName(), subKey, values);
}

bool WriteAppRegistry(const std::string& subKey, const STLUtil::StringMap& values) {
  return WriteReg(platform::HKEY_LOCAL_MACHINE, AppRegistryKey(CurrentAppName(), subKey), values);
}
