/*
 * Tests ReadReg, which fills a QVProperty record from the values of a registry key given by a
 * parent key and a subpath. Each test points the platform registry at its own file in a temporary
 * directory and builds keys and values through the registry calls. It then checks which names and
 * texts the record holds, what happens to entries already in it, and the result for a missing key.
 */
#include "core/registryrecord.h"

#include <gtest/gtest.h>

#include "platform/registry.h"
#include "tests/support/tempdir.h"

namespace {

using platform::BYTE;
using platform::DWORD;
using platform::ERROR_SUCCESS;
using platform::HKEY;
using platform::HKEY_LOCAL_MACHINE;
using platform::KEY_ALL_ACCESS;
using platform::KEY_READ;
using platform::REG_DWORD;
using platform::REG_SZ;
using platform::SetRegistryFile;

const char kAppKey[] = "SOFTWARE\\XQB\\Main\\Application";

class ReadRegRecordTest : public ::testing::Test {
 protected:
  ReadRegRecordTest() { SetRegistryFile(dir_.File("registry.reg")); }
  ~ReadRegRecordTest() override { SetRegistryFile(""); }

  // Uses EXPECT rather than ASSERT because fatal assertions need a void function; the caller
  // closes the returned key.
  static HKEY Create(const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  // Stores exactly data.size() bytes, so any NULs written into data, trailing ones included, are
  // part of the stored value.
  static void Set(HKEY key, const std::string& name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueEx(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  testsupport::TempDir dir_;
};

TEST_F(ReadRegRecordTest, MissingKeyLeavesTheRecordUntouched) {
  QVProperty record;
  record["kept"] = "1";
  EXPECT_FALSE(ReadReg(HKEY_LOCAL_MACHINE, kAppKey, record));
  EXPECT_EQ(record.GetValue("kept"), "1");
}

TEST_F(ReadRegRecordTest, KeyWithoutValuesGivesAnEmptyRecord) {
  RegCloseKey(Create(kAppKey));
  QVProperty record;
  record["old"] = "field";
  // Entries already in the record are dropped once the key opens, even though the key has no
  // values.
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kAppKey, record));
  EXPECT_TRUE(record.empty());
}

TEST_F(ReadRegRecordTest, ValuesOfAnyLengthComeOutAsTextUpToTheirFirstNul) {
  HKEY key = Create(kAppKey);
  const std::string longPath = "C:\\Program Files\\" + std::string(400, 'x') + "\\";
  const std::string longName(300, 'N');
  Set(key, "InstallPath", REG_SZ, longPath + '\0');
  Set(key, longName, REG_SZ, std::string("v\0", 2));
  Set(key, "Language", REG_SZ, std::string("zh\0junk\0", 8));
  Set(key, "Count", REG_DWORD, std::string("\x05\x00\x00\x00", 4));
  Set(key, "", REG_SZ, std::string("default\0", 8));
  Set(key, "Name", REG_SZ, std::string("\xD6\xD0\xCE\xC4\0", 5));
  RegCloseKey(key);

  QVProperty record;
  EXPECT_TRUE(ReadReg(HKEY_LOCAL_MACHINE, kAppKey, record));
  // All six values are read, whatever their type or length.
  EXPECT_EQ(record.size(), 6u);
  EXPECT_EQ(record.GetValue("InstallPath"), longPath);  // not skipped at 256 bytes
  EXPECT_EQ(record.GetValue(longName), "v");
  EXPECT_EQ(record.GetValue("Language"), "zh");
  // The DWORD 5 is stored as the bytes 05 00 00 00, so its text stops before the first zero byte
  // and is the single byte 05.
  EXPECT_EQ(record.GetValue("Count"), "\x05");
  EXPECT_EQ(record.GetValue(""), "default");
  EXPECT_EQ(record.GetValue("Name"), "\xD6\xD0\xCE\xC4");
}

TEST_F(ReadRegRecordTest, ReadsBelowAnOpenKey) {
  HKEY key = Create(kAppKey);
  Set(key, "A", REG_SZ, std::string("1\0", 2));
  RegCloseKey(key);
  HKEY parent = nullptr;
  // The lower-case path opens the key that was created in mixed case.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\xqb", 0, KEY_READ, &parent), ERROR_SUCCESS);
  QVProperty record;
  EXPECT_TRUE(ReadReg(parent, "MAIN\\application", record));  // names ignore letter case
  EXPECT_EQ(record.GetValue("A"), "1");
  RegCloseKey(parent);
}

}  // namespace
