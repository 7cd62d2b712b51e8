/*
 * Brings QVBase's system information to its starting state: defaults go into info, and every later
 * read and write goes through g_SysInfo. The layout comes first because the log's path and the
 * user's folders are built from its root. The Business settings come before the user's folders so
 * that the default data path can replace the four data folders.
 */
#include "sysinfo/loader.h"

#include <cstdint>
#include <string>

#include "bridges/builtinkeys.h"
#include "bridges/globals.h"
#include "bridges/installation.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "sysinfo/builtinaddresses.h"
#include "sysinfo/internal/loadrules.h"
#include "bridges/storekeys.h"

namespace {

// A missing sub-key reads as one without values.
using Settings = loadrules::AppSettings;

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
  // All three are checked before any default is written, so a missing one leaves everything
  // unchanged.
  globals::Required(info);
  SysInfo& sys = globals::Required(g_SysInfo);
  TQVCrypt& crypt = globals::Required(g_QVCrypt);

  info->BaseInfo.SetDefaults();
  info->UserInfo.SetDefaults();
  info->CorpInfo.SetDefaults();
  info->BusiInfo.SetDefaults();
  info->LocalFile.SetDefaults();
  info->LocalInfo.SetDefaults();
  // Read after the defaults, which leave the application name in place.
  const std::string appName = sys.BaseInfo.GetAppNam();

  const Settings application(appName, "Application");
  sys.BaseInfo.SetVersion(application["Version"]);
  sys.LocalFile.InitLocalFiles(installation::InstallPath(appName));
  // Published as soon as the root is known, so that what the loader itself logs below reaches
  // this installation's log from the first run on.
  StoreSetMap(storekeys::kBaseLogCfg, LogConfiguration(sys.LocalFile.GetRootDir()));

  const std::string keyConstant = builtinkeys::InstallationKey();
  const std::string storedGlobalKey = application["GlobalKey"];
  if (storedGlobalKey.empty()) {
    LogErrorAt("The installation has no GlobalKey; its keys derive from the key constant alone.",
               "LoadSysInfo");
  }
  // The stored key is decoded and the constant appended; SYMKEY then joins the two digests, 16
  // bytes of HMAC-MD5 before 20 of HMAC-SHA1.
  const std::string globalKey = crypt.DecodeRC4Base64(storedGlobalKey) + keyConstant;
  sys.BaseInfo.SetGlobalKey(globalKey);
  sys.BaseInfo.SetSymKey(crypt.SEHMAC_MD5(globalKey, keyConstant) +
                         crypt.SEHMAC_SHA1(globalKey, keyConstant));

  const Settings user(appName, "User");
  sys.UserInfo.SetCertLogin(user.Is("CertLogin", "Y"));
  // The name is cleared only when the store has no login-name key; otherwise the last user's name
  // stays.
  if (!StoreHasString(storekeys::kUserLoginName)) sys.UserInfo.SetLoginName("");
  sys.UserInfo.SetStatus(userstatus::kNone);

  const Settings business(appName, "Business");
  sys.BusiInfo.SetEncryptLocal(business.Is("EncryptLocal", "Y"));
  sys.LocalFile.SetAccountDir(business["AccountDir"]);
  sys.LocalFile.SetPayDir(business["PayDir"]);
  sys.LocalFile.SetSalaryDir(business["SalaryDir"]);
  sys.LocalFile.SetOtherDir(business["OtherDir"]);
  // Judged on AccountDir alone: with it empty, CreateUserDirectories below overwrites all four
  // folders with the user's data folder, whatever PayDir and the others held.
  sys.LocalFile.SetDefDataPath(sys.LocalFile.GetAccountDir().empty());

  const Settings other(appName, "Other");
  sys.BaseInfo.SetShowTip(!other.Is("ShowTip", "N"));
  sys.BaseInfo.SetShowGuide(!other.Is("ShowGuide", "N"));
  sys.BaseInfo.SetSimulateTab(other.Is("SimulateTab", "Y"));
  sys.BaseInfo.SetFlatButton(!other.Is("FlatButton", "N"));
  sys.BaseInfo.SetShowNotice(!other.Is("ShowNotice", "N"));
  // Compared byte for byte: "2" gives 2, while " 2" or "02" gives 1.
  sys.BaseInfo.SetAlign(other.Is("Align", "2") ? 2 : 1);
  sys.BaseInfo.SetRelease(!other.Is("Debug", "Y"));
  sys.BaseInfo.SetIdleTime(loadrules::IdleTimeMs(other["IdleTime"]));

  // The empty key lays out the anonymous user's folders, dated by the server time.
  sys.LocalFile.CreateUserDirectories(sys.BaseInfo.GetServerTime().GetDate(), "");

  const Settings comm(appName, "Comm");
  // Written as 0 first, so a host that is neither built-in one leaves 0 even though CertSystemOf's
  // 0 is not written.
  sys.BaseInfo.SetCertSystem(0);
  const int32_t certSystem = loadrules::CertSystemOf(comm["XQBHost0"], builtinaddresses::DevelopmentHost(),
                                                     builtinaddresses::TestHost());
  if (certSystem != 0) sys.BaseInfo.SetCertSystem(certSystem);
}
