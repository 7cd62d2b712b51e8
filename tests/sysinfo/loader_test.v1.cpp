// QVBaseV1's loader over a registry of the test's own: the rules of what it reads, its two
// failures, and the layout of the installation by the language's name.
#include "sysinfo/loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/registry.h"
#include "tests/support/hexbytes.h"
#include "tests/support/tempdir.h"
#include "tests/support/installation.h"
#include "tests/support/threadblock.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace sysinfo_test {
namespace {

using testsupport::Hex;
using testsupport::Thrown;

constexpr char kRegistryFailed[] = "b6 c1 d7 a2 b2 e1 b1 ed ca a7 b0 dc a3 a1";         // 读注册表失败！
constexpr char kNoInstallPath[] = "c8 a1 b0 b2 d7 b0 c4 bf c2 bc ca a7 b0 dc a3 a1";  // 取安装目录失败！
constexpr char kClassicSkin[] = "be ad b5 e4 c5 e4 d6 c3";                             // 经典配置

class V1LoaderTest : public ::testing::Test {
 protected:
  // Both sub-keys start present and empty, so each load sees only the values a test writes. The
  // application name is set first because the loader looks the keys up under it; setting an
  // unknown name makes loading fail at the registry.
  V1LoaderTest() {
    install_.Set("User", {}).Set("Other", {});
    info_.BaseInfo.SetAppNam(kApp);
  }

  // What loading throws, "(nothing thrown)" when it succeeds.
  std::string Load() { return Thrown([this] { LoadSysInfo(&info_); }); }

  // The test's installation under the application's name: its registry sub-keys and its install
  // folder, which the cases rewrite between loads.
  testsupport::Installation install_{kApp};
  // Gives the thread the objects the loader reads; LayoutByTheLanguageName changes the language
  // name held by its Translate() object.
  testsupport::ThreadBlock block_;
  SysInfo info_;
};

TEST_F(V1LoaderTest, RegistryRules) {
  struct Case {
    const char* subKey;
    const char* name;
    std::optional<std::string> value;  // nullopt: the value is absent
    // Each lambda below captures nothing, so it converts to this pointer and every case names the
    // getter it checks as text to compare.
    std::string (*read)(const SysInfo&);
    std::string expected;
  };
  auto flatButton = [](const SysInfo& s) { return std::to_string(s.BaseInfo.GetFlatButton()); };
  auto simulateTab = [](const SysInfo& s) { return std::to_string(s.BaseInfo.GetSimulateTab()); };
  auto align = [](const SysInfo& s) { return std::to_string(s.BaseInfo.GetAlign()); };
  auto release = [](const SysInfo& s) { return std::to_string(s.BaseInfo.GetRelease()); };
  auto idleTime = [](const SysInfo& s) { return std::to_string(s.BaseInfo.GetIdleTime()); };
  // The pattern is compared in Hex form, like kClassicSkin, so a mismatch of bytes prints
  // readably.
  auto pattern = [](const SysInfo& s) { return Hex(s.BaseInfo.GetPattern()); };
  auto certLogin = [](const SysInfo& s) { return std::to_string(s.UserInfo.GetCertLogin()); };
  auto loginName = [](const SysInfo& s) { return s.UserInfo.GetLoginName(); };
  auto version = [](const SysInfo& s) { return s.BaseInfo.GetVersion(); };
  // The values are compared exactly: only "N" turns FlatButton off, only "Y" turns SimulateTab,
  // Debug and CertLogin on, and an Align other than 1 or 2 falls back to 1. IdleTime is read as
  // seconds and stored in milliseconds: 600 gives 600000, 30 is raised to 180000, and 3000000
  // would be 3e9 ms, past the int range, so it is held at 2147483647.
  const Case cases[] = {
      {"Other", "FlatButton", "N", flatButton, "0"},
      {"Other", "FlatButton", "n", flatButton, "1"},
      {"Other", "FlatButton", std::nullopt, flatButton, "1"},
      {"Other", "SimulateTab", "Y", simulateTab, "1"},
      {"Other", "SimulateTab", "y", simulateTab, "0"},
      {"Other", "Align", "2", align, "2"},
      {"Other", "Align", "1", align, "1"},
      {"Other", "Align", "3", align, "1"},
      {"Other", "Align", "", align, "1"},
      {"Other", "Debug", "Y", release, "0"},
      {"Other", "Debug", "N", release, "1"},
      {"Other", "IdleTime", "30", idleTime, "180000"},
      {"Other", "IdleTime", "600", idleTime, "600000"},
      {"Other", "IdleTime", std::nullopt, idleTime, "0"},
      {"Other", "IdleTime", "3000000", idleTime, "2147483647"},
      {"Other", "Pattern", "", pattern, kClassicSkin},
      {"Other", "Pattern", std::nullopt, pattern, kClassicSkin},
      {"Other", "Pattern", "Blue", pattern, Hex("Blue")},
      {"User", "CertLogin", "Y", certLogin, "1"},
      {"User", "CertLogin", "y", certLogin, "0"},
      {"User", "LoginName", " alice ", loginName, " alice "},  // taken unchanged
      {"User", "LoginName", std::nullopt, loginName, ""},
      {"Application", "Version", "4.1.2", version, "4.1.2"},
      {"Application", "Version", std::nullopt, version, ""},
  };
  // Each case writes one value, loads, checks, then removes that value again, so no value of an
  // earlier case is left behind for a later load.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.subKey) + " " + c.name + "=" + c.value.value_or("(absent)"));
    install_.Set(c.subKey, {{c.name, c.value}});
    // An assertion, not an expectation, because a failed load leaves nothing meaningful to read
    // back.
    ASSERT_EQ(Load(), "(nothing thrown)");
    EXPECT_EQ(c.read(info_), c.expected);
    install_.Set(c.subKey, {{c.name, std::nullopt}});
  }
}

// Loading resets the pattern to the classic skin and clears the user's status and number, while it
// keeps the application name, the connection type and the corporate values the host set before. It
// also sets the root folder to the installation's folder.
TEST_F(V1LoaderTest, LoadingResetsThePartsButKeepsTheHostsValues) {
  info_.BaseInfo.SetConnTyp(2);
  info_.BaseInfo.SetPattern("Blue");
  info_.UserInfo.SetStatus(1);
  info_.UserInfo.SetUserNo("U1");
  info_.CorpInfo.SetMchNbr("M1");
  ASSERT_EQ(Load(), "(nothing thrown)");
  EXPECT_EQ(info_.BaseInfo.GetAppNam(), kApp);
  EXPECT_EQ(info_.BaseInfo.GetConnTyp(), 2);
  EXPECT_EQ(Hex(info_.BaseInfo.GetPattern()), kClassicSkin);
  EXPECT_EQ(info_.UserInfo.GetStatus(), 0);
  EXPECT_EQ(info_.UserInfo.GetUserNo(), "");
  EXPECT_EQ(info_.CorpInfo.GetMchNbr(), "M1");
  EXPECT_EQ(info_.LocalFile.GetRootDir(), install_.Folder());
}

// Removing either sub-key fails at the registry even with a valid folder, and an empty or absent
// InstallPath fails at the install directory.
TEST_F(V1LoaderTest, AMissingSubKeyOrInstallationFolderFails) {
  const std::string folder = install_.Folder();
  const struct {
    const char* subKey;       // removed, or null
    const char* installPath;  // InstallPath, or null for absent
    const char* thrown;
  } cases[] = {
      {"User", folder.c_str(), kRegistryFailed},
      {"Other", folder.c_str(), kRegistryFailed},
      {nullptr, "", kNoInstallPath},
      {nullptr, nullptr, kNoInstallPath},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.subKey ? c.subKey : "-") + " " + (c.installPath ? c.installPath : "(absent)"));
    // Both sub-keys are restored at the start of every case, because the case before may have
    // removed one.
    install_.Set("User", {}).Set("Other", {});
    if (c.subKey != nullptr) install_.Remove(c.subKey);
    install_.SetInstallPath(c.installPath);
    // The thrown text is compared in Hex form, like the constants above.
    EXPECT_EQ(Hex(Load()), c.thrown);
  }
  // Another application has no keys at all.
  info_.BaseInfo.SetAppNam("NoSuchApplication");
  EXPECT_EQ(Hex(Load()), kRegistryFailed);
}

// Only the exact names "English" and "Traditional Chinese" choose the EN and BIG help files. Every
// other name, including a lowercase "english", gets the plain .chm and the CS .hlp. Every folder
// is the root plus a name and a backslash, so the root must end in one.
TEST_F(V1LoaderTest, LayoutByTheLanguageName) {
  install_.SetInstallPath("C:\\Client\\");
  const struct {
    const char* language;
    const char* helpFile;
    const char* csHelp;
  } cases[] = {
      {"English", "C:\\Client\\Help\\QuorvaneEN.chm", "C:\\Client\\Help\\QuorvaneEN.hlp"},
      {"Traditional Chinese", "C:\\Client\\Help\\QuorvaneBIG.chm", "C:\\Client\\Help\\QuorvaneBIG.hlp"},
      {"Simplified Chinese", "C:\\Client\\Help\\Quorvane.chm", "C:\\Client\\Help\\QuorvaneCS.hlp"},
      {"english", "C:\\Client\\Help\\Quorvane.chm", "C:\\Client\\Help\\QuorvaneCS.hlp"},
  };
  for (const auto& c : cases) {
    block_.Translate().languageName = c.language;
    ASSERT_EQ(Load(), "(nothing thrown)");
    EXPECT_EQ(info_.LocalFile.GetHelpFile(), c.helpFile);
    EXPECT_EQ(info_.LocalFile.GetCsHelp(), c.csHelp);
  }
  const TLocalFile& files = info_.LocalFile;
  EXPECT_EQ(files.GetRootDir(), "C:\\Client\\");
  // The five folders are joined so one expectation checks them all; each one is "C:\Client\"
  // followed by its name and a backslash.
  EXPECT_EQ(files.GetBinDir() + files.GetPropDir() + files.GetTempDir() + files.GetAbsSysDir() + files.GetImgDir(),
            "C:\\Client\\Bin\\C:\\Client\\SysProp\\C:\\Client\\Temp\\C:\\Client\\SysData\\C:\\Client\\Images\\");
  EXPECT_EQ(files.GetQVComDll(), "C:\\Client\\Bin\\QVCom.Dll");
  EXPECT_EQ(files.GetQVPrintDll(), "C:\\Client\\Bin\\Print.Dll");
  EXPECT_EQ(files.GetFinplexDll(), "C:\\Client\\Bin\\Finplex.Dll");
  EXPECT_EQ(files.GetQVTradeDll(), "C:\\Client\\Bin\\QVTrade.Dll");
  EXPECT_EQ(files.GetDownloadedFile(), "C:\\Client\\SysData\\FilesToBeDownloaded.txt");
  EXPECT_EQ(files.GetChainFile(), "C:\\Client\\SysData\\qv_chain.dat");
  // The user's folders and files are filled by nothing.
  EXPECT_EQ(files.GetDataDir() + files.GetSysDataDir() + files.GetAccountDir() + files.GetPayTempFile(), "");
  // No default data path is set by loading.
  EXPECT_FALSE(files.GetDefDataPath());
}

// Loading only computes the paths: the Temp and SysData folders it names are not made on disk.
TEST_F(V1LoaderTest, TheLayoutCreatesNoFolder) {
  ASSERT_EQ(Load(), "(nothing thrown)");
  EXPECT_EQ(info_.LocalFile.GetTempDir(), install_.Folder() + "Temp\\");
  EXPECT_FALSE(std::filesystem::exists(install_.Folder() + "Temp"));
  EXPECT_FALSE(std::filesystem::exists(install_.Folder() + "SysData"));
}

// Points the registry at the sample installation's file and loads through it, then clears the file
// again at the end.
TEST(V1SampleTest, TheSampleInstallationLoads) {
  platform::SetRegistryFile(QV_SAMPLE "/registry.reg");
  testsupport::ThreadBlock block;
  {
    // The inner scope destroys info before the registry file is cleared; that destruction is when
    // a TLocalFile deletes the temporary tree it names.
    SysInfo info;
    info.BaseInfo.SetAppNam(kApp);
    EXPECT_EQ(Thrown([&] { LoadSysInfo(&info); }), "(nothing thrown)");
    // The folders are compared with equivalent() because the loaded root may be spelled
    // differently from QV_SAMPLE, for example in its separators or a trailing slash.
    EXPECT_TRUE(std::filesystem::equivalent(info.LocalFile.GetRootDir(), QV_SAMPLE)) << info.LocalFile.GetRootDir();
    EXPECT_EQ(info.BaseInfo.GetVersion(), "1.0.0");
    EXPECT_EQ(Hex(info.BaseInfo.GetPattern()), kClassicSkin);
    info.LocalFile.SetTempDir("");  // the sample's Temp folder is not this test's to delete
  }
  platform::SetRegistryFile("");
}

// The part deletes the temporary folder tree it names only inside the installation.
TEST(V1TempTreeTest, DeletedOnlyInsideTheInstallation) {
  namespace fs = std::filesystem;
  // Root and temporary folders are given with either separator. A sibling whose name merely starts
  // with the root (instTemp beside inst), ".." steps out of the root, a relative root, and an
  // empty root or temp all leave the folder standing.
  const testsupport::TempDir dir;
  const std::string base = dir.path().string() + "/";
  const struct {
    std::string root;
    std::string temp;
    std::string folder;  // the folder that stands where temp points
    bool deleted;
  } cases[] = {
      {base + "inst/", base + "inst/Temp\\", "inst/Temp", true},
      {base + "inst\\", base + "inst\\Temp\\", "inst/Temp", true},
      {base + "inst", base + "instTemp\\", "instTemp", false},  // a sibling of the installation
      {base + "inst/", base + "other/", "other", false},
      {base + "inst/", base + "inst/Temp\\..\\..\\victim\\", "victim", false},
      {base + "inst/", base + "inst/Temp/../../victim/", "victim", false},
      {"inst/", "inst/Temp\\", "inst/Temp", false},  // a relative installation
      {base + "inst/", "", "inst/Temp", false},
      {"", base + "inst/Temp\\", "inst/Temp", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root + " " + c.temp);
    const fs::path folder = dir.path() / c.folder;
    // A nested file under the folder makes the deletion have to be recursive.
    fs::create_directories(folder / "sub");
    { std::ofstream(folder / "sub" / "file.txt") << "x"; }
    {
      // The TLocalFile lives only in this scope; its destruction is what deletes the tree, so the
      // check follows it.
      TLocalFile files;
      files.SetRootDir(c.root);
      files.SetTempDir(c.temp);
    }
    EXPECT_EQ(!fs::exists(folder), c.deleted);
    // Whatever survives is cleared, so the next case builds its folder from nothing.
    fs::remove_all(folder);
  }
}

}  // namespace
}  // namespace sysinfo_test
