/*
 * Loads an outside library from the application's installation, reading the registry key itself,
 * joining InstallPath and the file, then calling LoadLibraryEx. Failures throw the caller's UTF-8
 * texts, converted to GBK when thrown.
 */
#include <map>

#include "bridges/internal/installedlibrary.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "util/internal/pathtext.h"
#include "util/registryutil.h"
#include "util/stlutil.h"

namespace installedlibrary {

namespace {

// Converts at the throw, so the Failures texts stay UTF-8 until one is needed.
TException Failure(std::string_view utf8) {
  return TException(platform::GbkText(utf8));
}

}  // namespace

platform::HMODULE Load(const std::string& appName, const char* file, platform::DWORD flags,
                       const Failures& failures) {
  std::map<std::string, std::string> values;
  if (!ReadReg(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\" + appName + "\\Application", values))
    throw Failure(failures.registry);
  const std::string installPath = STLUtil::GetValue(values, "InstallPath");
  // A key that opens but has no InstallPath gives the same registry failure as a key that does not
  // open.
  if (installPath.empty()) throw Failure(failures.registry);
  const std::string path = pathtext::InFolder(installPath, file);
  platform::HMODULE module = platform::LoadLibraryEx(path.c_str(), nullptr, flags);
  if (module == nullptr) throw Failure(failures.load);
  return module;
}

}  // namespace installedlibrary
