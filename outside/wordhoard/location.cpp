#include "outside/wordhoard/location.h"

#include <dlfcn.h>

#include <cstdlib>

namespace wordhoard {

namespace {

// The installation folder: the parent of the folder holding this library's file.
std::string InstallationFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&InstallationFolder), &info) == 0 || info.dli_fname == nullptr)
    return {};
  std::string path = info.dli_fname;
  for (int up = 0; up < 2; ++up) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    path.resize(slash);
  }
  return path.empty() ? "/" : path;
}

}  // namespace

std::string DatabasePath(const std::string& testPath) {
  if (!testPath.empty()) return testPath;
  const char* setting = std::getenv(kDatabaseVariable);
  if (setting != nullptr && *setting != '\0') return setting;
  const std::string folder = InstallationFolder();
  if (folder.empty()) return {};
  return folder == "/" ? std::string("/") + kDatabaseFileName : folder + "/" + kDatabaseFileName;
}

}  // namespace wordhoard
