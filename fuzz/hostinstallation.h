// A whole installation of the application QVDemo for fuzz targets that call the library as a
// host does: the store, the language library and database, QVCrypt and QVCom with the scripted
// bank of data/bank, made once in a temporary folder and kept for the whole run. Needs the
// definitions QV_TESSERA, QV_WORDHOARD, QV_WORDHOARD_DB, QV_QVCRYPT, QV_QVCOM, QV_BANK_FIXTURE.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/module.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

namespace hostinstallation {

// Makes the installation (once); returns its folder with a final '/'.
inline std::string Make() {
  namespace fs = std::filesystem;
  static const testsupport::TempDir dir;
  static const std::string folder = [] {
    const fs::path root = dir.path();
    fs::create_directories(root / "bin");
    fs::create_directories(root / "SysData");
    fs::create_directories(root / "SysProp");
    fs::copy_file(QV_TESSERA, root / "bin/tessera.so");
    fs::create_symlink(QV_WORDHOARD, root / "bin/wordhoard.so");
    fs::create_symlink(QV_WORDHOARD_DB, root / "wordhoard.db");
    fs::create_symlink(QV_QVCRYPT, root / "bin/QVCrypt.so");
    fs::create_symlink(QV_QVCOM, root / "bin/QVCom.so");
    // The library unloads the language library at every teardown; an instrumented library that
    // leaves the process would take its coverage counters with it, so one load is held here.
    if (platform::LoadLibrary((root / "bin/wordhoard.so").c_str()) == nullptr) std::abort();
    setenv("QV_BANK", QV_BANK_FIXTURE, 1);
    platform::SetRegistryFile((root / "registry.reg").string());
    using namespace platform;
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\QVDemo\\Application", 0, nullptr, 0,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
      std::abort();
    }
    const std::string installPath = root.string() + "/";
    RegSetValueEx(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(installPath.c_str()),
                  static_cast<DWORD>(installPath.size() + 1));
    RegCloseKey(key);
    return installPath;
  }();
  return folder;
}

}  // namespace hostinstallation
