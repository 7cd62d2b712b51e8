// A temporary installation for the reference data's benchmark and fuzz target: the store, the
// language library with its database and QVCrypt loaded as the host's initialisation loads them,
// g_QVCrypt and g_SysInfo built, the reference-file folder its "SysProp" folder. Header only, so
// that programs outside the test runner use it without the test library. The program defines
// QV_TESSERA, QVCRYPT_LIBRARY, WORDHOARD_LIBRARY and WORDHOARD_DATABASE (the built files).
// One object per process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/libraryglobals.h"
#include "tests/support/tempdir.h"

namespace testsupport {

class ReferenceInstallation {
 public:
  static constexpr char kApp[] = "QVReference";

  ReferenceInstallation() {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.path() / "bin");
    fs::create_directories(folder_.path() / "SysProp");
    fs::copy_file(QV_TESSERA, folder_.path() / "bin" / "tessera.so");
    fs::copy_file(WORDHOARD_LIBRARY, folder_.path() / "bin" / "wordhoard.so");
    fs::create_symlink(WORDHOARD_DATABASE, folder_.path() / "wordhoard.db");
    const fs::path registry = folder_.path() / "registry.reg";
    std::ofstream(registry) << "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\XQB\\" << kApp
                            << "\\Application]\r\n"
                            << "\"InstallPath\"=\"" << Root() << "\"\r\n";
    platform::SetRegistryFile(registry.string());
    InitStoreLibrary(kApp);
    TDLLWrapper::LoadDLLs(kApp);
    platform::HMODULE crypt = platform::LoadLibrary(QVCRYPT_LIBRARY);
    if (crypt == nullptr) std::abort();
    g_QVCrypt = new TQVCrypt(crypt, kApp);
    g_SysInfo = new SysInfo;
    g_SysInfo->LocalFile.SetPropDir(PropDir());
  }
  ~ReferenceInstallation() {
    ReleaseLibraryGlobals();
    platform::SetRegistryFile("");
  }
  ReferenceInstallation(const ReferenceInstallation&) = delete;
  ReferenceInstallation& operator=(const ReferenceInstallation&) = delete;

  // The folder with a final '/', and its reference-file folder as a path text.
  std::string Root() const { return folder_.path().string() + "/"; }
  std::string PropDir() const { return Root() + "SysProp\\"; }

  // The language library's current language.
  static void SetLanguage(int codePage) {
    reinterpret_cast<WordhoardSetCurrentLanguageFn*>(LangProcAddress("SetCurrentLanguage"))(codePage);
  }

 private:
  TempDir folder_;
};

}  // namespace testsupport
