/*
 * Finds the installation folder as the grandparent of the file holding this function's code.
 */
#include "outside/standin/installation.h"

#include <filesystem>

#include "platform/module.h"

namespace standin {

std::string InstallationFolder() {
  const std::string file = platform::LibraryFileOf(reinterpret_cast<const void*>(&InstallationFolder));
  if (file.empty()) return {};
  // Example: "/opt/x/bin/QVCom.so" gives "/opt/x", which then gets its '/'.
  std::string folder = std::filesystem::path(file).parent_path().parent_path().string();
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace standin
