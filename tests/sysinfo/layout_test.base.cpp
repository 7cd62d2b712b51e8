// The installation layout over a real installation folder: the published paths, the help files
// by language, the user's folders and the user keys refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridges/dllwrapper.h"
#include "bridges/storeclient.h"
#include "platform/paths.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/langfixture.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace sysinfo_test {
namespace {

// Each test reaches the installation through process-wide globals: Files() returns a reference
// into g_SysInfo, so the settings made by one call stay in force for the calls after it in the
// same test. Language() wraps the library handle registered under kWordhoardKey.
class InstallationLayoutTest : public InstallationTest {
 protected:
  TLocalFile& Files() const { return g_SysInfo->LocalFile; }
  WordhoardControl Language() const { return WordhoardControl(g_LibraryHandles.at(kWordhoardKey)); }

  // Every entry under the root, relative.
  std::set<std::string> Tree() const {
    std::set<std::string> entries;
    // The walk is recursive, and relative() strips the test's root from each path. Two snapshots
    // therefore compare equal only when the same files and folders exist, whatever temporary root
    // the fixture chose.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root())) {
      entries.insert(std::filesystem::relative(entry.path(), Root()).string());
    }
    return entries;
  }
};

TEST_F(InstallationLayoutTest, InstallationPathsAreTheRootFollowedByTheirParts) {
  // Code page 936 is the language whose help files keep the unsuffixed default names, as the
  // help-file cases below confirm.
  Language().SetCurrentLanguage(936);
  Files().InitLocalFiles(Root());
  const std::pair<const char*, const char*> layout[] = {
      {"SYS:LOCALFILE:ROOTDIR", ""},
      {"SYS:LOCALFILE:BINDIR", "Bin\\"},
      {"SYS:LOCALFILE:PROPDIR", "SysProp\\"},
      {"SYS:LOCALFILE:TEMPDIR", "Temp\\"},
      {"SYS:LOCALFILE:ABSSYSDIR", "SysData\\"},
      {"SYS:LOCALFILE:IMGDIR", "Images\\"},
      {"SYS:LOCALFILE:HELPFILE", "Help\\Quorvane.chm"},
      {"SYS:LOCALFILE:CSHELP", "Help\\QuorvaneCS.hlp"},
      {"SYS:LOCALFILE:QVCOMDLL", "Bin\\QVCom.Dll"},
      {"SYS:LOCALFILE:QVCRYPTDLL", "Bin\\QVCrypt.Dll"},
      {"SYS:LOCALFILE:FINANCEDLL", "Bin\\Finance.Dll"},
      {"SYS:LOCALFILE:FINANCEXQBDLL", "Bin\\FinanceXQB.Dll"},
      {"SYS:LOCALFILE:QVEXCELDLL", "Bin\\QVExcel.Dll"},
      {"SYS:LOCALFILE:QVPRINTDLL", "Bin\\Print.Dll"},
      {"SYS:LOCALFILE:QVUPDATEDLL", "Bin\\QVUpdate.Dll"},
      {"SYS:LOCALFILE:DOWNLOADEDFILE", "SysData\\FilesToBeDownloaded.txt"},
      {"SYS:LOCALFILE:CHAINFILE", "SysData\\qv_chain.dat"},
      {"SYS:LOCALFILE:TRSCODPATH", "SysProp\\TRSCOD.INI"},
  };
  // Each published path is the root string with its part appended. The empty part for ROOTDIR
  // therefore checks that the root is published exactly as given, separator included.
  for (const auto& [key, relative] : layout) EXPECT_EQ(StoreGetString(key), Root() + relative) << key;
  // Nothing is created.
  EXPECT_FALSE(IsFolder(Root() + "Temp"));

  // The store library's "bin\" and the layout's "Bin\" are one folder.
  const std::string bin = StoreGetString("SYS:LOCALFILE:BINDIR");
  // NativePath is applied to both sides, so the different spellings "Bin\\" and "bin\\" are
  // compared the way the platform resolves them.
  EXPECT_EQ(platform::NativePath(bin + "tessera.dll"), platform::NativePath(Root() + "bin\\tessera.dll"));
  EXPECT_EQ(platform::NativePath(bin), Root() + "bin/");
  // The crypt library's published path must name a file that really exists, which ties the
  // computed layout to the installation on disk.
  EXPECT_TRUE(std::filesystem::exists(platform::NativePath(StoreGetString("SYS:LOCALFILE:QVCRYPTDLL"))));
}

TEST_F(InstallationLayoutTest, HelpFilesFollowTheCurrentLanguagesName) {
  struct Case {
    int codePage;
    bool failing;
    const char* helpFile;
    const char* csHelp;
  };
  // 437 gives the EN suffix, 950 the BIG suffix and 936 the default names. The last row repeats
  // 437 with the language-name lookup failing, and the result falls back to the 936 names without
  // an error.
  const Case cases[] = {
      {437, false, "Help\\QuorvaneEN.chm", "Help\\QuorvaneEN.hlp"},
      {950, false, "Help\\QuorvaneBIG.chm", "Help\\QuorvaneBIG.hlp"},
      {936, false, "Help\\Quorvane.chm", "Help\\QuorvaneCS.hlp"},
      {437, true, "Help\\Quorvane.chm", "Help\\QuorvaneCS.hlp"},
  };
  for (const Case& c : cases) {
    Language().SetCurrentLanguage(c.codePage);
    // The count of 1 makes only the next GetLanguageName call fail, and that call is the one
    // InitLocalFiles makes.
    if (c.failing) Language().FailNext("GetLanguageName", 1);
    // A root that does not exist is enough here, because help paths are only computed and the root
    // string is used as their prefix.
    Files().InitLocalFiles("C:\\Client\\");
    EXPECT_EQ(Files().GetHelpFile(), std::string("C:\\Client\\") + c.helpFile) << c.codePage;
    EXPECT_EQ(Files().GetCsHelp(), std::string("C:\\Client\\") + c.csHelp) << c.codePage;
  }
  // The last InitLocalFiles call also republished the other paths under this root, not just the
  // help files.
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:CHAINFILE"), "C:\\Client\\SysData\\qv_chain.dat");
}

TEST_F(InstallationLayoutTest, UserPathsAndFolders) {
  MakeFolder("Data");
  MakeFolder("SysData");
  Files().InitLocalFiles(Root());
  // With the default data path off, the account folder set next is kept apart from the user's data
  // folder.
  Files().SetDefDataPath(false);
  Files().SetAccountDir("D:\\Accounts\\");

  // An empty user key gives the twelve-zero folder name. The date only names the pay temp file, as
  // Temp<date>.epam.
  Files().CreateUserDirectories("20240131", "");
  const std::string dataDir = Root() + "Data\\000000000000\\";
  EXPECT_EQ(Files().GetDataDir(), dataDir);
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:PAYTEMPFILE"), dataDir + "Temp20240131.epam");
  EXPECT_EQ(Files().GetAccountDir(), "D:\\Accounts\\");
  EXPECT_TRUE(IsFolder(dataDir));
  EXPECT_TRUE(IsFolder(Root() + "SysData\\000000000000\\"));
  EXPECT_TRUE(IsFolder(Root() + "Temp\\"));

  // Turning the default data path on makes every business folder follow the user's data folder,
  // replacing the account folder set earlier.
  Files().SetDefDataPath(true);
  Files().CreateUserDirectories("20240201", "1234");
  const std::string sysDataDir = Root() + "SysData\\1234\\";
  EXPECT_EQ(Files().GetSysDataDir(), sysDataDir);
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:LOCALINFO"), sysDataDir + "LocalInfo.einf");
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:USEFREQ"), sysDataDir + "UseFreq.einf");
  // TRSCODPATH stays under SysProp and does not move with the user.
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:TRSCODPATH"), Root() + "SysProp\\TRSCOD.INI");
  for (const char* key : {"SYS:LOCALFILE:ACCOUNTDIR", "SYS:LOCALFILE:PAYDIR", "SYS:LOCALFILE:SALARYDIR",
                          "SYS:LOCALFILE:OTHERDIR"}) {
    EXPECT_EQ(StoreGetString(key), Root() + "Data\\1234\\") << key;
  }

  // A second call with the same arguments changes nothing and creates nothing.
  const std::set<std::string> tree = Tree();
  const std::string payFile = StoreGetString("SYS:LOCALFILE:PAYTEMPFILE");
  Files().CreateUserDirectories("20240201", "1234");
  EXPECT_EQ(Tree(), tree);
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:PAYTEMPFILE"), payFile);
}

TEST_F(InstallationLayoutTest, FoldersAreCreatedOneLevelOnlyAndAFailureIsNotReported) {
  MakeFolder("SysData");
  std::filesystem::create_directories(Root() + "Temp");
  UsePlainLog();
  Files().InitLocalFiles(Root());
  Files().SetDefDataPath(true);
  Files().CreateUserDirectories("20240131", "CARD42");
  EXPECT_TRUE(IsFolder(Root() + "SysData\\CARD42\\"));
  EXPECT_FALSE(std::filesystem::exists(Root() + "Data"));
  // The data path is published even though its folder could not be made.
  EXPECT_EQ(Files().GetDataDir(), Root() + "Data\\CARD42\\");
  // One error line for the folder that could not be made.
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(
      lines[0].find("[ERROR][CreateUserDirectories]Cannot create the folder " + Root() + "Data\\CARD42\\"),
      std::string::npos)
      << lines[0];
}

TEST_F(InstallationLayoutTest, AUserKeyThatIsNotLettersAndDigitsIsRefused) {
  MakeFolder("Data");
  MakeFolder("SysData");
  Files().InitLocalFiles(Root());
  Files().SetDefDataPath(true);
  Files().CreateUserDirectories("20240131", "1234");
  const std::set<std::string> tree = Tree();
  // The refused keys include path separators, dots, a drive colon, a space, a newline, non-ASCII
  // bytes and an embedded NUL. The explicit length 5 keeps the NUL and the "34" after it inside
  // the string.
  for (const std::string& key : std::vector<std::string>{"12/34", "..", "..\\..\\x", "a\\b", "12 34", "a.b",
                                                         "C:", "1234\n", "\xb1\xb1",
                                                         std::string("12\0"
                                                                     "34",
                                                                     5)}) {
    EXPECT_EQ(testsupport::Thrown([&] { Files().CreateUserDirectories("20240131", key); }),
              "Invalid user key for the user's folders: letters and digits only.")
        << key;
  }
  // A refused key leaves both the earlier user's paths and the folder tree unchanged, so the check
  // runs before anything is published or created.
  EXPECT_EQ(Files().GetDataDir(), Root() + "Data\\1234\\");
  EXPECT_EQ(Tree(), tree);
}

}  // namespace
}  // namespace sysinfo_test
