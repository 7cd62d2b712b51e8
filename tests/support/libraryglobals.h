// The end of a test installation of QVBase: the system information and the crypto wrapper
// deleted and their pointers set back to null, the language library unloaded and the store
// forgotten, so that the next installation starts as the host's initialisation does. Header
// only, for the tests' fixtures and the programs outside the test runner alike.
#pragma once

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "sysinfo/sysinfo.h"

namespace testsupport {

inline void ReleaseLibraryGlobals() {
  delete g_SysInfo;
  g_SysInfo = nullptr;
  delete g_QVCrypt;
  g_QVCrypt = nullptr;
  UnloadWordhoard();
  ResetStoreLibraryForTests();
}

}  // namespace testsupport
