#include "sysinfo/loader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "bridges/builtinkeys.h"
#include "bridges/globals.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/loadrules.h"
#include "bridges/storekeys.h"
#include "util/appregistry.h"
#include "util/strutil.h"

namespace loadrules {

int32_t IdleTimeMs(const std::string& idleTime) {
  int64_t seconds = StrUtil::ToInt(idleTime);
  if (seconds > 0 && seconds < 60) seconds = 180;
  return static_cast<int32_t>(std::clamp<int64_t>(seconds * 1000, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

int32_t CertSystemOf(const std::string& xqbHost0, const std::string& developmentHost,
                     const std::string& testHost) {
  const std::string host = StrUtil::LowerCase(xqbHost0);
  if (!developmentHost.empty() && host == developmentHost) return 1;
  if (!testHost.empty() && host == testHost) return 2;
  return 0;
}

}  // namespace loadrules

namespace {

// One sub-key of the application: its values, none when the key does not open.
class Settings {
 public:
  Settings(const std::string& appName, const char* subKey) { ReadAppRegistryOf(appName, subKey, values_); }

  // The value, empty when absent.
  std::string operator[](const char* name) const {
    const auto found = values_.find(name);
    return found == values_.end() ? std::string() : found->second;
  }
  bool Is(const char* name, const char* text) const { return (*this)[name] == text; }

 private:
  STLUtil::StringMap values_;
};

// The log's configuration: its file in the installation, the identifier before login, the
// password, the size limit and the share the trim keeps.
STLUtil::StringMap LogConfiguration(const std::string& root) {
  return {{storekeys::kLogCfgLogPath, root + "SysData\\log.dat"},
          {storekeys::kLogCfgId, "NotLogin"},
          {storekeys::kLogCfgPassword, builtinkeys::LogPassword()},
          {storekeys::kLogCfgToKeep, "0.5"},
          {storekeys::kLogCfgMaxSize, "2000000"}};
}

}  // namespace

void LoadSysInfo(SysInfo* info) {
  globals::Required(info);
  SysInfo& sys = globals::Required(g_SysInfo);
  TQVCrypt& crypt = globals::Required(g_QVCrypt);

  info->BaseInfo.SetDefaults();
  info->UserInfo.SetDefaults();
  info->CorpInfo.SetDefaults();
  info->BusiInfo.SetDefaults();
  info->LocalFile.SetDefaults();
  info->LocalInfo.SetDefaults();
  const std::string appName = sys.BaseInfo.GetAppNam();

  const Settings application(appName, "Application");
  sys.BaseInfo.SetVersion(application["Version"]);
  sys.LocalFile.InitLocalFiles(application["InstallPath"]);
  // Published as soon as the root is known, so that what the loader itself logs below reaches
  // this installation's log from the first run on.
  StoreSetMap(storekeys::kBaseLogCfg, LogConfiguration(sys.LocalFile.GetRootDir()));

  const std::string keyConstant = builtinkeys::InstallationKey();
  const std::string storedGlobalKey = application["GlobalKey"];
  if (storedGlobalKey.empty()) {
    LogErrorAt("The installation has no GlobalKey; its keys derive from the key constant alone.",
               "LoadSysInfo");
  }
  const std::string globalKey = crypt.DecodeRC4Base64(storedGlobalKey) + keyConstant;
  sys.BaseInfo.SetGlobalKey(globalKey);
  sys.BaseInfo.SetSymKey(crypt.SEHMAC_MD5(globalKey, keyConstant) +
                         crypt.SEHMAC_SHA1(globalKey, keyConstant));

  const Settings user(appName, "User");
  sys.UserInfo.SetCertLogin(user.Is("CertLogin", "Y"));
  if (!StoreHasString(storekeys::kUserLoginName)) sys.UserInfo.SetLoginName("");
  sys.UserInfo.SetStatus(0);

  const Settings business(appName, "Business");
  sys.BusiInfo.SetEncryptLocal(business.Is("EncryptLocal", "Y"));
  sys.LocalFile.SetAccountDir(business["AccountDir"]);
  sys.LocalFile.SetPayDir(business["PayDir"]);
  sys.LocalFile.SetSalaryDir(business["SalaryDir"]);
  sys.LocalFile.SetOtherDir(business["OtherDir"]);
  sys.LocalFile.SetDefDataPath(sys.LocalFile.GetAccountDir().empty());

  const Settings other(appName, "Other");
  sys.BaseInfo.SetShowTip(!other.Is("ShowTip", "N"));
  sys.BaseInfo.SetShowGuide(!other.Is("ShowGuide", "N"));
  sys.BaseInfo.SetSimulateTab(other.Is("SimulateTab", "Y"));
  sys.BaseInfo.SetFlatButton(!other.Is("FlatButton", "N"));
  sys.BaseInfo.SetShowNotice(!other.Is("ShowNotice", "N"));
  sys.BaseInfo.SetAlign(other.Is("Align", "2") ? 2 : 1);
  sys.BaseInfo.SetRelease(!other.Is("Debug", "Y"));
  sys.BaseInfo.SetIdleTime(loadrules::IdleTimeMs(other["IdleTime"]));

  sys.LocalFile.CreateUserDirectories(sys.BaseInfo.GetServerTime().GetDate(), "");

  const Settings comm(appName, "Comm");
  sys.BaseInfo.SetCertSystem(0);
  const int32_t certSystem = loadrules::CertSystemOf(comm["XQBHost0"], builtinaddresses::DevelopmentHost(),
                                                     builtinaddresses::TestHost());
  if (certSystem != 0) sys.BaseInfo.SetCertSystem(certSystem);
}
