#include "sysinfo/settingsstore.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bridges/builtinkeys.h"
#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "platform/paths.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/cutsaves.h"
#include "tests/support/envscope.h"
#include "tests/support/filefault.h"
#include "tests/support/lockholder.h"
#include "tests/support/processesatonce.h"
#include "tests/support/signalstorm.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace {

using testsupport::Thrown;

// A record of the pairs.
QVProperty SettingsRecord(std::initializer_list<std::pair<const QVString, QVString>> pairs) {
  QVProperty record;
  record.insert(pairs);
  return record;
}

QVPropertyVector SettingsRecords(std::initializer_list<QVProperty> records) {
  QVPropertyVector list;
  list.assign(records.begin(), records.end());
  return list;
}

// An installation whose root is published and whose "SysProp" folder exists.
class SettingsStoreTest : public sysinfo_test::InstallationTest {
 protected:
  SettingsStoreTest() {
    g_SysInfo->LocalFile.InitLocalFiles(Root());
    MakeFolder("SysProp");
  }

  std::string FilePath() const { return Root() + "SysProp/formats/settings.dat"; }
  std::string FileBytes() const {
    std::ifstream in(FilePath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The file's text, decrypted as the crypto wrapper reads it.
  std::string FileText() const {
    std::string text;
    g_QVCrypt->ReadQVEncryptedFile(FilePath(), text);
    return text;
  }
};

TEST_F(SettingsStoreTest, ANewInstallationReadsNoSettingsAndLeavesAnEmptyFile) {
  ASSERT_FALSE(IsFolder(Root() + "SysProp/formats"));
  EXPECT_EQ(GetSetting("connect", "selected"), "");
  EXPECT_TRUE(IsFolder(Root() + "SysProp/formats"));
  ASSERT_TRUE(std::filesystem::exists(FilePath()));
  EXPECT_EQ(FileBytes(), "");

  QVIniPlus settings;
  settings["stale"];
  LoadSettings(settings);
  EXPECT_TRUE(settings.empty());
  QVProperty record = SettingsRecord({{"stale", "1"}});
  GetSettingsRecord("connect", record);
  EXPECT_TRUE(record.empty());
}

TEST_F(SettingsStoreTest, SetSettingChangesOneKeyOfTheFirstRecord) {
  SetSettingsSection("connect",
                     SettingsRecord({{"selected", "a.example:443"}, {"url", "https://list.example/hosts"}}));
  SetSetting("connect", "selected", "b.example:443");
  EXPECT_EQ(GetSetting("connect", "selected"), "b.example:443");
  EXPECT_EQ(GetSetting("connect", "url"), "https://list.example/hosts");
  EXPECT_EQ(GetSetting("connect", "absent"), "");
  EXPECT_EQ(GetSetting("absent", "url"), "");
  // The file holds the section text, encrypted.
  EXPECT_EQ(FileText(), "[connect]\r\nselected=b.example:443 ;url=https://list.example/hosts\r\n");
  EXPECT_NE(FileBytes(), FileText());

  // A new section gets the record.
  SetSetting("other", "key", "value");
  EXPECT_EQ(GetSetting("other", "key"), "value");
}

TEST_F(SettingsStoreTest, SectionsRoundTripAndAnEmptySectionStays) {
  SetSetting("connect", "selected", "a");
  const QVPropertyVector hosts =
      SettingsRecords({SettingsRecord({{"host", "h1:443"}, {"name", "First"}}),
                       SettingsRecord({{"host", "h2:443"}, {"name", "Second"}, {"area", "north"}})});
  SaveSettingsSection("hosts", hosts);
  QVPropertyVector read;
  LoadSettingsSection("hosts", read);
  EXPECT_EQ(read, hosts);
  EXPECT_EQ(GetSetting("connect", "selected"), "a");

  SaveSettingsSection("hosts", QVPropertyVector());
  EXPECT_EQ(FileText(), "[connect]\r\nselected=a\r\n[hosts]\r\n");
  QVIniPlus settings;
  LoadSettings(settings);
  ASSERT_EQ(settings.count("hosts"), 1u);
  EXPECT_TRUE(settings.at("hosts").empty());
  QVProperty record = SettingsRecord({{"stale", "1"}});
  GetSettingsRecord("hosts", record);
  EXPECT_TRUE(record.empty());
  LoadSettingsSection("absent", read);
  EXPECT_TRUE(read.empty());
}

TEST_F(SettingsStoreTest, SetSettingKeepsOnlyTheFirstRecordOfASection) {
  SaveSettingsSection("hosts",
                      SettingsRecords({SettingsRecord({{"host", "h1"}}), SettingsRecord({{"host", "h2"}}),
                                       SettingsRecord({{"host", "h3"}})}));
  SetSetting("hosts", "name", "First");
  QVPropertyVector read;
  LoadSettingsSection("hosts", read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], SettingsRecord({{"host", "h1"}, {"name", "First"}}));
}

TEST_F(SettingsStoreTest, AFailedWriteThrowsAndLeavesTheOldFileWhole) {
  SetSettingsSection("connect", SettingsRecord({{"selected", "a"}, {"url", "u"}}));
  const std::string before = FileBytes();
  for (platform::FileStep step : {platform::FileStep::kWrite, platform::FileStep::kRename}) {
    testsupport::FileFault fault(step, ENOSPC);
    EXPECT_EQ(Thrown([] { SetSetting("connect", "selected", "b"); }),
              "write file error:" + Root() + "SysProp\\formats\\settings.dat");
    EXPECT_EQ(FileBytes(), before);
  }
  EXPECT_EQ(GetSetting("connect", "selected"), "a");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root() + "SysProp/formats"), {}), 1);
}

// A save cut short by a full disk or a limit on the size of files, as large as it may be.
TEST_F(SettingsStoreTest, ASaveCutShortThrowsAndLeavesTheOldFileWhole) {
  const auto save = [](char value) {
    QVIniPlus settings;
    settings["hosts"] = SettingsRecords({SettingsRecord({{"host", std::string(testsupport::kLargestCut, value)}})});
    SaveSettings(settings);
    return true;
  };
  save('a');
  EXPECT_EQ(testsupport::CutSaveBreaches(Root() + "SysProp/formats", [&] { return save('b'); }), "");
}

TEST_F(SettingsStoreTest, FailuresOfTheFolderAndOfTheFileAreReported) {
  // A file that does not decrypt to plain text is refused with its path.
  MakeFolder("SysProp/formats");
  std::ofstream(FilePath(), std::ios::binary)
      << g_QVCrypt->SymkeyEncrypt("[connect]\r\n\x01", builtinkeys::SettingsFileKey());
  EXPECT_NE(Thrown([] { GetSetting("connect", "url"); }).find("SysProp\\formats\\settings.dat"),
            std::string::npos);

  // Without "SysProp" the folder cannot be made.
  std::filesystem::remove_all(Root() + "SysProp");
  EXPECT_EQ(Thrown([] { GetSetting("connect", "url"); }).rfind("Cannot create the folder " + Root(), 0), 0u);
}

TEST_F(SettingsStoreTest, NothingRunsBeforeTheLibraryIsInitialised) {
  TQVCrypt* crypt = g_QVCrypt;
  g_QVCrypt = nullptr;
  EXPECT_EQ(Thrown([] { GetSetting("connect", "url"); }), globals::kNotInited);
  EXPECT_EQ(Thrown([] { SetSetting("connect", "url", "u"); }), globals::kNotInited);
  g_QVCrypt = crypt;
}

TEST_F(SettingsStoreTest, ChangesOfTwoThreadsAreBothKept) {
  // Each change adds a key of its own: a change that read the file before the other thread's
  // last write and wrote after it would lose that key.
  constexpr int kRounds = 30;
  auto writer = [](char prefix) {
    for (int i = 0; i < kRounds; ++i) SetSetting("connect", prefix + std::to_string(i), "v");
  };
  std::thread first(writer, 'a');
  std::thread second(writer, 'b');
  first.join();
  second.join();
  QVProperty record;
  GetSettingsRecord("connect", record);
  EXPECT_EQ(record.size(), 2u * kRounds);
}

// Changes of two processes at once, each adding keys of its own, are all kept: each process's
// own lock holds nothing of the other's, the lock on the settings folder does.
TEST_F(SettingsStoreTest, ChangesOfTwoProcessesAreBothKept) {
  constexpr int kRounds = 20;
  GetSetting("connect", "selected");  // the file made before the race
  const std::vector<int> results = testsupport::RunInProcessesAtOnce(2, [](int writer) {
    for (int i = 0; i < kRounds; ++i) SetSetting("connect", static_cast<char>('a' + writer) + std::to_string(i), "v");
    return 0;
  });
  EXPECT_EQ(results, std::vector<int>(2, 0));
  QVProperty record;
  GetSettingsRecord("connect", record);
  EXPECT_EQ(record.size(), 2u * kRounds);
}

// A change whose folder another process keeps locked past the wait (whatever signals cut the
// wait short) is refused and leaves the file as it was; a read goes on, and a read of a missing
// file leaves none behind.
TEST_F(SettingsStoreTest, AChangeWhoseLockAnotherProcessKeepsIsRefusedAndWritesNothing) {
  testsupport::EnvScope wait("QV_FILE_LOCK_WAIT", "50");
  MakeFolder("SysProp/formats");
  {
    const testsupport::LockHolder holder(Root() + "SysProp/formats");
    const testsupport::SignalStorm storm;
    EXPECT_EQ(GetSetting("connect", "selected"), "");
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
  }
  SetSetting("connect", "selected", "a");
  const std::string before = FileBytes();
  {
    const testsupport::LockHolder holder(Root() + "SysProp/formats");
    const testsupport::SignalStorm storm;
    EXPECT_EQ(Thrown([] { SetSetting("connect", "selected", "b"); }).rfind("Cannot lock the folder " + Root(), 0),
              0u);
    EXPECT_EQ(Thrown([] { SaveSettingsSection("hosts", {}); }).rfind("Cannot lock the folder " + Root(), 0), 0u);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(GetSetting("connect", "selected"), "a");
  }
  SetSetting("connect", "selected", "b");
  EXPECT_EQ(GetSetting("connect", "selected"), "b");
}

}  // namespace
