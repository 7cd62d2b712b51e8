#include "bridges/basedlls.h"

#include "bridges/storeclient.h"
#include "edition/exception.h"
#include "platform/module.h"
#include "bridges/storekeys.h"
#include "util/appregistry.h"
#include "util/internal/pathtext.h"
#include "util/stlutil.h"

namespace {

platform::HMODULE hQVCrypt = nullptr;
platform::HMODULE hQVCom = nullptr;

}  // namespace

const platform::HMODULE& g_hQVCrypt = hQVCrypt;
const platform::HMODULE& g_hQVCom = hQVCom;

bool LoadBaseDlls(const std::string& appName) {
  STLUtil::StringMap values;
  ReadAppRegistryOf(appName, "Application", values);  // LoadDLLs has refused a bad key already
  const std::string installPath = STLUtil::GetValue(values, "InstallPath");
  InitStoreLibrary(appName);

  hQVCrypt = platform::LoadLibraryEx(pathtext::InFolder(installPath, "bin\\QVCrypt.dll").c_str(), nullptr,
                                     platform::LOAD_WITH_ALTERED_SEARCH_PATH);
  if (hQVCrypt == nullptr) throw TException("Load QVCrypt.dll failed!");
  StoreSetPointer(storekeys::kBaseDllQVCrypt, hQVCrypt);

  hQVCom = platform::LoadLibrary(pathtext::InFolder(installPath, "bin\\QVCom.dll").c_str());
  if (hQVCom == nullptr) throw TException("Load QVCom.dll failed!");
  StoreSetPointer(storekeys::kBaseDllQVCom, hQVCom);
  return true;
}
