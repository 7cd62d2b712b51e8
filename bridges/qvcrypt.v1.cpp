// QVBaseV1's own parts of the crypto wrapper: the constructors by handle alone and by
// application name (which loads QVCrypt from the installation and releases it), and the two
// steps the editions do their own way: no store key, and the certificate for GetCertField.
#include <map>
#include <string>

#include "bridges/internal/qvcrypt.h"
#include "bridges/qvcrypt.h"
#include "core/exception.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "util/internal/pathtext.h"
#include "util/registryutil.h"
#include "util/stlutil.h"

namespace {

constexpr char kRegistryFailed[] = "读注册表出错！";
constexpr char kLoadFailed[] = "装载加密dll失败！";

TException Failure(const char* utf8) {
  return TException(platform::CodePageText(platform::kCodePageGbk, utf8));
}

// QVCrypt of the application's installation, loaded: InstallPath + "bin\QVCrypt.dll".
platform::HMODULE LoadInstalledLibrary(const std::string& appName) {
  std::map<std::string, std::string> values;
  if (!ReadReg(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\" + appName + "\\Application", values))
    throw Failure(kRegistryFailed);
  const std::string installPath = STLUtil::GetValue(values, "InstallPath");
  if (installPath.empty()) throw Failure(kRegistryFailed);
  const std::string path = pathtext::InFolder(installPath, "bin\\QVCrypt.dll");
  platform::HMODULE module =
      platform::LoadLibraryEx(path.c_str(), nullptr, platform::LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) throw Failure(kLoadFailed);
  return module;
}

}  // namespace

TQVCrypt::TQVCrypt(void* module) { Init(module); }

TQVCrypt::TQVCrypt(const std::string& appName) : appName_(appName) {
  ownLibrary_ = LoadInstalledLibrary(appName_);
  try {
    Init(ownLibrary_);
  } catch (...) {
    platform::FreeLibrary(ownLibrary_);
    throw;
  }
  pLoginThreadInit(appName_.c_str());
}

TQVCrypt::~TQVCrypt() {
  if (ownLibrary_ != nullptr) platform::FreeLibrary(ownLibrary_);
}

namespace qvcryptwrap::edition {

void PublishThreadId(platform::DWORD) {}

// The earlier edition has no shared store: the session's certificate is the card's, as this
// object last read it.
std::string SessionCertificate(const std::string& cardCert) { return cardCert; }

}  // namespace qvcryptwrap::edition
