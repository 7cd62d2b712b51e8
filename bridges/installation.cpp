/*
 * Reads the application's registry values under its "Application" subkey on every call, with
 * nothing cached, and turns InstallPath into the path of a file of the installation. InstalledFile
 * runs three checks in a fixed order: the key opens, InstallPath is not empty, and InstallPath is
 * absolute. LoadInstalledLibrary builds its path only through those checks before LoadLibraryEx
 * runs.
 */
#include "bridges/installation.h"

#include "edition/exception.h"
#include "platform/lasterror.h"
#include "platform/module.h"
#include "util/appregistry.h"
#include "util/internal/pathtext.h"
#include "util/registryutil.h"

namespace installation {

namespace {

constexpr char kSubKey[] = "Application";
constexpr char kInstallPathValue[] = "InstallPath";

// The last error names the application and the failed check, while the thrown text is the caller's
// own; both are set before the throw.
[[noreturn]] void Refuse(const std::string& appName, const std::string& why, const std::string& text) {
  platform::SetLastError(platform::ERROR_BAD_PATHNAME, "the installation of " + appName + " " + why);
  throw TException(text);
}

}  // namespace

std::string InstallPath(const std::string& appName) {
  STLUtil::StringMap values;
  ReadAppRegistryOf(appName, kSubKey, values);
  return RegValueText(values, kInstallPathValue);
}

std::string InstalledFile(const std::string& appName, std::string_view relative, const Refusals& refusals) {
  STLUtil::StringMap values;
  // Checked first, so a key that does not open gives noKey even though InstallPath would also read
  // as empty.
  if (!ReadAppRegistryOf(appName, kSubKey, values)) Refuse(appName, "has no registry key", refusals.noKey);
  const std::string installPath = RegValueText(values, kInstallPathValue);
  if (installPath.empty()) Refuse(appName, "has no InstallPath", refusals.noInstallPath);
  // A relative InstallPath such as "App" is refused rather than joined; the file is looked for
  // only under an absolute folder.
  if (!pathtext::IsAbsolute(installPath)) {
    Refuse(appName, "names no absolute folder: " + installPath, refusals.relative);
  }
  return pathtext::InFolder(installPath, relative);
}

platform::HMODULE LoadInstalledLibrary(const std::string& appName, const char* file, platform::DWORD flags,
                                       const Refusals& refusals, const std::string& loadFailed) {
  const std::string path = InstalledFile(appName, file, refusals);
  platform::HMODULE module = platform::LoadLibraryEx(path.c_str(), nullptr, flags);
  // Only loadFailed is thrown here; the refusals apply to the path alone.
  if (module == nullptr) throw TException(loadFailed);
  return module;
}

}  // namespace installation
