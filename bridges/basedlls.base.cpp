#include "bridges/basedlls.h"

#include "bridges/installation.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "platform/module.h"

namespace {

platform::HMODULE hQVCrypt = nullptr;
platform::HMODULE hQVCom = nullptr;

// Loads the installation's library file; failed for every refusal.
platform::HMODULE LoadInstalled(const std::string& appName, const char* file, platform::DWORD flags,
                                const std::string& failed) {
  return installation::LoadInstalledLibrary(appName, file, flags, {failed, failed, failed}, failed);
}

}  // namespace

const platform::HMODULE& g_hQVCrypt = hQVCrypt;
const platform::HMODULE& g_hQVCom = hQVCom;

bool LoadBaseDlls(const std::string& appName) {
  InitStoreLibrary(appName);

  // A handle is null while its library is not loaded, also after a failure.
  hQVCrypt = nullptr;
  hQVCrypt = LoadInstalled(appName, installation::kQVCryptFile, platform::LOAD_WITH_ALTERED_SEARCH_PATH,
                           "Load QVCrypt.dll failed!");
  StoreSetPointer(storekeys::kBaseDllQVCrypt, hQVCrypt);

  hQVCom = nullptr;
  hQVCom = LoadInstalled(appName, installation::kQVComFile, 0, "Load QVCom.dll failed!");
  StoreSetPointer(storekeys::kBaseDllQVCom, hQVCom);
  return true;
}
