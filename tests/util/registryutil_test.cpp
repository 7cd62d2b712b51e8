#include "util/registryutil.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

using platform::HKEY_LOCAL_MACHINE;
using RegistryValues = std::map<std::string, std::string>;

const char kUserKey[] = "SOFTWARE\\XQB\\Main\\User";

class RegistryUtilTest : public ::testing::Test {
 protected:
  RegistryUtilTest() : file_(dir_.File("registry.reg")) { platform::SetRegistryFile(file_); }
  ~RegistryUtilTest() override { platform::SetRegistryFile(""); }

  // Sets a value of any type straight through the registry.
  void SetRaw(const char* key, const char* name, platform::DWORD type, const std::string& data) {
    platform::HKEY opened = nullptr;
    ASSERT_EQ(platform::RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, platform::KEY_ALL_ACCESS,
                                       nullptr, &opened, nullptr),
              platform::ERROR_SUCCESS);
    EXPECT_EQ(
        platform::RegSetValueEx(opened, name, 0, type, reinterpret_cast<const platform::BYTE*>(data.data()),
                                static_cast<platform::DWORD>(data.size())),
        platform::ERROR_SUCCESS);
    platform::RegCloseKey(opened);
  }

  testsupport::TempDir dir_;
  std::string file_;
};

TEST_F(RegistryUtilTest, WrittenValuesReadBackAsStrings) {
  const RegistryValues written = {
      {"LoginName", "li"}, {"CertLogin", "Y"}, {"Empty", ""}, {"Chinese", "\xC0\xEE\x5C"}};
  EXPECT_TRUE(WriteReg(HKEY_LOCAL_MACHINE, kUserKey, written));
  // Stored as string values with their NUL.
  std::string data;
  platform::DWORD type = 0;
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegOpenKeyEx(HKEY_LOCAL_MACHINE, kUserKey, 0, platform::KEY_READ, &key),
            platform::ERROR_SUCCESS);
  EXPECT_EQ(platform::RegQueryValueEx(key, "LoginName", &type, &data), platform::ERROR_SUCCESS);
  platform::RegCloseKey(key);
  EXPECT_EQ(type, platform::REG_SZ);
  EXPECT_EQ(data, std::string("li\0", 3));

  RegistryValues read = {{"Stale", "x"}};
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read, written);

  // Writing again overwrites and adds; other values stay.
  EXPECT_TRUE(WriteReg(HKEY_LOCAL_MACHINE, kUserKey, {{"LoginName", "wang"}, {"New", "1"}}));
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read.size(), 5u);
  EXPECT_EQ(read["LoginName"], "wang");
}

TEST_F(RegistryUtilTest, AMissingKeyLeavesTheMapUntouched) {
  RegistryValues read = {{"Kept", "1"}};
  EXPECT_FALSE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read, (RegistryValues{{"Kept", "1"}}));

  // A key without values clears it.
  EXPECT_TRUE(WriteReg(HKEY_LOCAL_MACHINE, kUserKey, {}));
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_TRUE(read.empty());
}

TEST_F(RegistryUtilTest, ValuesOfAnyLengthAndTypeAreRead) {
  const std::string longText(5000, 'p');
  SetRaw(kUserKey, "InstallPath", platform::REG_SZ, longText + '\0');
  SetRaw(kUserKey, "NoNul", platform::REG_SZ, std::string(300, 'n'));
  SetRaw(kUserKey, "Count", platform::REG_DWORD, std::string("\x07\0\0\0", 4));
  SetRaw(kUserKey, "Blob", platform::REG_BINARY, std::string("ab\0cd", 5));
  RegistryValues read;
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read["InstallPath"], longText);
  EXPECT_EQ(read["NoNul"], std::string(300, 'n'));
  EXPECT_EQ(read["Count"], "\x07");
  EXPECT_EQ(read["Blob"], "ab");  // taken as a text: up to its first NUL
}

// A value is found as the registry finds it, whatever the case of the name as written and as
// asked for (ASCII letters only: a double-byte character's trail byte that reads as a letter is
// not folded); a value written again in another case keeps its stored spelling.
TEST_F(RegistryUtilTest, NamesAreFoundAsTheRegistryFindsThem) {
  SetRaw(kUserKey, "INSTALLPATH", platform::REG_SZ, std::string("/opt/qv/\0", 9));
  SetRaw(kUserKey, "certLogin", platform::REG_SZ, std::string("Y\0", 2));
  SetRaw(kUserKey, "\x81\x41x", platform::REG_SZ, std::string("gbk\0", 4));
  EXPECT_TRUE(WriteReg(HKEY_LOCAL_MACHINE, kUserKey, {{"CertLogin", "N"}}));
  RegistryValues read = {{"Stale", "x"}};
  ASSERT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"InstallPath", "/opt/qv/"}, {"installpath", "/opt/qv/"}, {"INSTALLPATH", "/opt/qv/"},
      {"CERTLOGIN", "N"},          {"\x81\x41X", "gbk"},        {"\x81\x61x", ""},
      {"Stale", ""},               {"InstallPat", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RegValueText(read, c.name), c.text) << c.name;
    EXPECT_EQ(FindRegValue(read, c.name) != nullptr, *c.text != '\0') << c.name;
  }
  EXPECT_EQ(read, (RegistryValues{{"INSTALLPATH", "/opt/qv/"}, {"certLogin", "N"}, {"\x81\x41x", "gbk"}}));
}

TEST_F(RegistryUtilTest, AnUnreadableRegistryFailsBothWays) {
  std::ofstream(file_) << "not a registry file\n";
  RegistryValues read = {{"Kept", "1"}};
  EXPECT_FALSE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read.size(), 1u);
  EXPECT_FALSE(WriteReg(HKEY_LOCAL_MACHINE, kUserKey, {{"a", "b"}}));
}

TEST_F(RegistryUtilTest, AFailedWriteKeepsTheValuesWrittenBeforeIt) {
  {
    // The registry file may not grow past 4096 bytes: "A" fits, "B" does not.
    testsupport::FileSizeLimit limit(4096);
    EXPECT_FALSE(
        WriteReg(HKEY_LOCAL_MACHINE, kUserKey, {{"A", "1"}, {"B", std::string(8000, 'b')}, {"C", "3"}}));
  }
  RegistryValues read;
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kUserKey, read));
  EXPECT_EQ(read, (RegistryValues{{"A", "1"}}));
}

TEST_F(RegistryUtilTest, AKeyThatCannotBeMadeAnswersFalse) {
  // A key path with an empty component cannot be created.
  EXPECT_FALSE(WriteReg(HKEY_LOCAL_MACHINE, "SOFTWARE\\\\XQB", {{"a", "b"}}));
  // An unknown root.
  EXPECT_FALSE(WriteReg(reinterpret_cast<platform::HKEY>(uintptr_t{0x12345}), kUserKey, {{"a", "b"}}));
}

}  // namespace
