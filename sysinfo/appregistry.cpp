/*
 * Reads and writes the current application's registry sub-keys for the edition chosen by
 * QV_EDITION_V1. The application name is looked up afresh on each call, from the calling thread's
 * base part in QVBaseV1 and from the shared store otherwise, then used under HKEY_LOCAL_MACHINE.
 */
#include "sysinfo/appregistry.h"

#include "platform/registry.h"
#include "util/registryutil.h"

#if QV_EDITION_V1
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#else
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#endif

namespace {

std::string CurrentAppName() {
#if QV_EDITION_V1
  return CurrentThreadObjects().sysInfo.Required().BaseInfo.GetAppNam();
#else
  return StoreGetString(storekeys::kBaseAppNam);
#endif
}

}  // namespace

bool ReadAppRegistry(const std::string& subKey, STLUtil::StringMap& values) {
  return ReadAppRegistryOf(CurrentAppName(), subKey, values);
}

bool WriteAppRegistry(const std::string& subKey, const STLUtil::StringMap& values) {
  return WriteReg(platform::HKEY_LOCAL_MACHINE, AppRegistryKey(CurrentAppName(), subKey), values);
}
