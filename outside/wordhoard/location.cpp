/*
 * Returns the first non-empty of three candidates, and only the installation-based one goes
 * through platform::NativePath; a variable that is set but empty counts as unset.
 */
#include "outside/wordhoard/location.h"

#include <cstdlib>

#include "outside/standin/installation.h"
#include "platform/paths.h"

namespace wordhoard {

std::string DatabasePath(const std::string& testPath) {
  if (!testPath.empty()) return testPath;
  const char* setting = std::getenv(kDatabaseVariable);
  if (setting != nullptr && *setting != '\0') return setting;
  const std::string folder = standin::InstallationFolder();
  return folder.empty() ? std::string() : platform::NativePath(folder + kDatabaseFileName);
}

}  // namespace wordhoard
