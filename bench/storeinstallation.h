// A temporary installation holding the tessera stand-in (QV_TESSERA), named by the registry,
// with the store loaded from it for the life of the program: what benchmarks of units that need
// the shared store set up first.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridges/storeclient.h"
#include "platform/registry.h"

namespace qvbench {

class StoreInstallation {
 public:
  StoreInstallation() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "bin");
    std::filesystem::copy_file(QV_TESSERA, folder_ / "bin" / "tessera.so");
    const std::filesystem::path registry = folder_ / "registry.reg";
    std::ofstream(registry) << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\XQB\\Bench\\Application]\r\n"
                            << "\"InstallPath\"=\"" << folder_.string() << "/\"\r\n";
    platform::SetRegistryFile(registry.string());
    InitStoreLibrary("Bench");
  }
  ~StoreInstallation() {
    ResetStoreLibraryForTests();
    platform::SetRegistryFile("");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};

// The store, loaded on the first call.
inline StoreInstallation& Store() {
  static StoreInstallation installation;
  return installation;
}

}  // namespace qvbench
