// The reference data's tests: a whole installation (sysinfo_fixture.h) whose reference-file
// folder is "SysProp\" under the root, reference files written there through the crypto
// wrapper's stream files (QVCrypt's entry point 30), areas written into the store directly, the
// language's code page set through the language library, and the log kept in clear.
#pragma once

#include <string>
#include <string_view>

#include "bridges/dllwrapper.h"
#include "bridges/globals.h"
#include "bridges/langclient.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "core/ini.h"
#include "core/iniplus.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/langfixture.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace sysproperty_test {

class ReferenceTest : public sysinfo_test::InstallationTest {
 protected:
  ReferenceTest() {
    MakeFolder("SysProp");
    MakeFolder("SysData");
    UsePlainLog();
    g_SysInfo->LocalFile.SetPropDir(PropDir());
  }

  std::string PropDir() const { return Root() + "SysProp\\"; }

  // The text as the encrypted reference file of that name.
  void WriteFile(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(g_QVCrypt->SaveEncryptStream(PropDir() + name, text));
  }
  // An INI or record text written into an area.
  static void PutIni(const char* area, const std::string& text) {
    TIni ini;
    ini.LoadFromStream(text);
    StoreSetIni(area, ini);
  }
  static void PutRecords(const char* area, const std::string& text) {
    TIniPlus records;
    records.LoadStream(text, false);
    StoreSetIniPlus(area, records);
  }

  // The current language of the language library.
  static void SetLanguage(int codePage) {
    WordhoardControl(g_LibraryHandles.at(kWordhoardKey)).SetCurrentLanguage(codePage);
  }

  TSysProperty prop_{""};
};

}  // namespace sysproperty_test
