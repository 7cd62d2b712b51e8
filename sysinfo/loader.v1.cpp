/*
 * Fills the caller's SysInfo straight from three registry sub-keys, each opened through Read so
 * that a sub-key that does not open stops the load with its GBK message. Nothing goes through
 * g_SysInfo, no key is derived, and no log configuration or user folder is made.
 */
#include "sysinfo/loader.h"

#include <string_view>

#include "bridges/globals.h"
#include "bridges/installation.h"
#include "edition/exception.h"
#include "sysinfo/internal/loadrules.h"
#include "util/failure.h"

namespace {

constexpr std::string_view kLoaderRegistryFailed = "读注册表失败！";
constexpr std::string_view kNoInstallPath = "取安装目录失败！";

// One sub-key of the application; throws when it does not open.
loadrules::AppSettings Read(const std::string& appName, const char* subKey) {
  loadrules::AppSettings settings(appName, subKey);
  if (!settings.Opened()) throw failure::Gbk(kLoaderRegistryFailed);
  return settings;
}

}  // namespace

void LoadSysInfo(SysInfo* info) {
  SysInfo& sys = globals::Required(info);
  sys.BaseInfo.SetDefaults();
  sys.UserInfo.SetDefaults();
  sys.CorpInfo.SetDefaults();
  sys.BusiInfo.SetDefaults();
  sys.LocalFile.SetDefaults();
  sys.LocalInfo.SetDefaults();
  const std::string appName = sys.BaseInfo.GetAppNam();

  const loadrules::AppSettings application = Read(appName, "Application");
  sys.BaseInfo.SetVersion(application["Version"]);
  const std::string installPath = installation::InstallPath(appName);
  // Checked before InitLocalFiles, so no path is ever built on an empty root.
  if (installPath.empty()) throw failure::Gbk(kNoInstallPath);
  sys.LocalFile.InitLocalFiles(installPath);

  const loadrules::AppSettings user = Read(appName, "User");
  sys.UserInfo.SetCertLogin(user.Is("CertLogin", "Y"));
  // The login name is taken from the registry rather than cleared.
  sys.UserInfo.SetLoginName(user["LoginName"]);

  const loadrules::AppSettings other = Read(appName, "Other");
  sys.BaseInfo.SetSimulateTab(other.Is("SimulateTab", "Y"));
  sys.BaseInfo.SetFlatButton(!other.Is("FlatButton", "N"));
  sys.BaseInfo.SetAlign(other.Is("Align", "2") ? 2 : 1);
  sys.BaseInfo.SetRelease(!other.Is("Debug", "Y"));
  sys.BaseInfo.SetIdleTime(loadrules::IdleTimeMs(other["IdleTime"]));
  const std::string pattern = other["Pattern"];
  // An empty Pattern gets the default skin; any other text is kept as stored.
  sys.BaseInfo.SetPattern(pattern.empty() ? sysinfomembers::DefaultPattern() : pattern);
}
