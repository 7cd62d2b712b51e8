// QVBase started on a test installation (tests/support/installation.h) as the host's
// initialisation starts it, and its end: the system information and the crypto wrapper deleted
// and their pointers set back to null, the language library unloaded and the store forgotten,
// so that the next installation starts as the host's initialisation does. Header only, for the
// tests' fixtures and the programs outside the test runner alike.
#pragma once

#include <string>

#include "bridges/basedlls.h"
#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "outside/wordhoard/wordhoard.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/installation.h"

namespace testsupport {

// A test installation of the application holding the store, kept for the process's life, with
// the store loaded from it on the first call: what benchmarks of units that need the shared
// store set up first.
inline Installation& ProcessStore(const std::string& app = "Bench") {
  static Installation installation(app);
  static const bool loaded = (installation.WithStore(), InitStoreLibrary(app), true);
  static_cast<void>(loaded);
  return installation;
}

// The store, the language library, QVCrypt and QVCom loaded from the application's installation
// (Installation::Whole lays them out), g_QVCrypt and g_SysInfo built with the application's name.
inline void StartLibraryGlobals(const std::string& app) {
  InitStoreLibrary(app);
  TDLLWrapper::LoadDLLs(app.c_str());
  InitLanguageLibrary(app);
  LoadBaseDlls(app);
  g_QVCrypt = new TQVCrypt(g_hQVCrypt, app);
  g_SysInfo = new SysInfo;
  g_SysInfo->BaseInfo.SetAppNam(app);
}

inline void ReleaseLibraryGlobals() {
  delete g_SysInfo;
  g_SysInfo = nullptr;
  delete g_QVCrypt;
  g_QVCrypt = nullptr;
  UnloadWordhoard();
  ResetStoreLibraryForTests();
}

// QVBase started on a whole installation of the application "QVReference", kept for the
// process's life, its SysProp/ the system information's reference-file folder: what the
// reference data's benchmark and fuzz target run on. Made on the first call.
inline Installation& ReferenceInstallation() {
  struct Started {
    Installation installation{"QVReference"};
    Started() {
      installation.Whole();
      StartLibraryGlobals(installation.App());
      g_SysInfo->LocalFile.SetPropDir(installation.Path("SysProp\\"));
    }
    ~Started() { ReleaseLibraryGlobals(); }
  };
  static Started started;
  return started.installation;
}

// The language library's current language, by its code page.
inline void SetCurrentLanguage(int codePage) {
  reinterpret_cast<WordhoardSetCurrentLanguageFn*>(LangProcAddress("SetCurrentLanguage"))(codePage);
}

}  // namespace testsupport
