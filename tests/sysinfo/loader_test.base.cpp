// The system-information loader over a whole installation and a registry of the test's own: the
// registry rules, the key derivation, the log configuration, the business folders and the state
// after a second run. The clock and the time zone are the test's.

#include "sysinfo/loader.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "sysinfo/internal/loadrules.h"
#include "tests/support/envscope.h"
#include "tests/support/fakeclock.h"
#include "tests/support/hexbytes.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"

namespace sysinfo_test {
namespace {

// The key constant's built-in value.
constexpr char kKeyConstant[] = "52837160";

// HMAC of the data under a text key, by OpenSSL.
std::string Hmac(const EVP_MD* digest, const std::string& key, const std::string& data) {
  // The buffer is sized for the largest digest. len receives the real length, 16 bytes for MD5 and
  // 20 for SHA-1, and the result holds raw bytes, not hex.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(digest, key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
       data.size(), out, &len);
  return std::string(reinterpret_cast<const char*>(out), len);
}

class SysInfoLoaderTest : public InstallationTest {
 protected:
  SysInfoLoaderTest() {
    MakeFolder("Data");
    MakeFolder("SysData");
  }

  void Load() const { LoadSysInfo(g_SysInfo); }

  // 01:00 on 31 January 2024 in UTC+8 (still the 30th in UTC).
  testsupport::TimeZone zone_{"CST-8"};
  // 17:00 on 30 January in UTC is 01:00 on the 31st in the POSIX zone "CST-8" (UTC+8). This is why
  // the pay file below is dated 20240131.
  testsupport::FixedClock clock_{testsupport::UtcSeconds(2024, 1, 30, 17) * 1000};
};

TEST_F(SysInfoLoaderTest, RegistryRules) {
  struct Case {
    const char* subKey;
    const char* name;
    std::optional<std::string> value;  // nullopt: the value is absent
    const char* key;
    const char* stored;
  };
  // IdleTime is in seconds and is published in milliseconds. A value from 1 to 59 is raised to
  // 180000. Zero, empty, absent and non-numeric text give 0. Negative values pass through
  // multiplied by 1000, and 3000000 seconds saturates at the int32 limit. Only the exact texts
  // "2", "Y" and "N" change the other settings from their defaults, so case and spaces matter.
  const Case cases[] = {
      {"Other", "IdleTime", "30", "SYS:BASE:IDLETIME", "180000"},
      {"Other", "IdleTime", "1", "SYS:BASE:IDLETIME", "180000"},
      {"Other", "IdleTime", "59", "SYS:BASE:IDLETIME", "180000"},
      {"Other", "IdleTime", "60", "SYS:BASE:IDLETIME", "60000"},
      {"Other", "IdleTime", "0", "SYS:BASE:IDLETIME", "0"},
      {"Other", "IdleTime", "", "SYS:BASE:IDLETIME", "0"},
      {"Other", "IdleTime", std::nullopt, "SYS:BASE:IDLETIME", "0"},
      {"Other", "IdleTime", "-5", "SYS:BASE:IDLETIME", "-5000"},
      {"Other", "IdleTime", "0x1E", "SYS:BASE:IDLETIME", "180000"},
      {"Other", "IdleTime", "abc", "SYS:BASE:IDLETIME", "0"},
      {"Other", "IdleTime", "3000000", "SYS:BASE:IDLETIME", "2147483647"},
      {"Other", "IdleTime", "-3000000", "SYS:BASE:IDLETIME", "-2147483648"},
      {"Other", "Align", "2", "SYS:BASE:ALIGN", "2"},
      {"Other", "Align", "1", "SYS:BASE:ALIGN", "1"},
      {"Other", "Align", "3", "SYS:BASE:ALIGN", "1"},
      {"Other", "Align", "", "SYS:BASE:ALIGN", "1"},
      {"Other", "Align", " 2", "SYS:BASE:ALIGN", "1"},
      {"Other", "Debug", "Y", "SYS:BASE:RELEASE", "false"},
      {"Other", "Debug", "N", "SYS:BASE:RELEASE", "true"},
      {"Other", "Debug", "y", "SYS:BASE:RELEASE", "true"},
      {"Other", "Debug", std::nullopt, "SYS:BASE:RELEASE", "true"},
      {"Other", "ShowTip", "N", "SYS:BASE:SHOWTIP", "false"},
      {"Other", "ShowTip", "n", "SYS:BASE:SHOWTIP", "true"},
      {"Other", "ShowTip", "No", "SYS:BASE:SHOWTIP", "true"},
      {"Other", "ShowTip", std::nullopt, "SYS:BASE:SHOWTIP", "true"},
      {"Other", "ShowGuide", "N", "SYS:BASE:SHOWGUIDE", "false"},
      {"Other", "FlatButton", "N", "SYS:BASE:FLATBUTTON", "false"},
      {"Other", "ShowNotice", "N", "SYS:BASE:SHOWNOTICE", "false"},
      {"Other", "SimulateTab", "Y", "SYS:BASE:SIMULATETAB", "true"},
      {"Other", "SimulateTab", "YES", "SYS:BASE:SIMULATETAB", "false"},
      {"User", "CertLogin", "Y", "SYS:USER:CERTLOGIN", "true"},
      {"User", "CertLogin", "y", "SYS:USER:CERTLOGIN", "false"},
      {"User", "CertLogin", std::nullopt, "SYS:USER:CERTLOGIN", "false"},
      {"Business", "EncryptLocal", "Y", "SYS:BUSI:ENCRYPTLOCAL", "true"},
      {"Business", "EncryptLocal", "1", "SYS:BUSI:ENCRYPTLOCAL", "false"},
      {"Application", "Version", "5.2.0.1", "SYS:BASE:VERSION", "5.2.0.1"},
      {"Application", "Version", std::nullopt, "SYS:BASE:VERSION", ""},
      // No built-in host unless the build sets one, and an empty one matches nothing.
      {"Comm", "XQBHost0", "unknown.host.test:80", "SYS:BASE:CERTSYSTEM", "0"},
      {"Comm", "XQBHost0", "", "SYS:BASE:CERTSYSTEM", "0"},
      {"Comm", "XQBHost0", std::nullopt, "SYS:BASE:CERTSYSTEM", "0"},
  };
  for (const Case& c : cases) {
    // Each case sets one value, loads, and then removes that value again, so the next case starts
    // with the value absent instead of inheriting the one before.
    install_.Set(c.subKey, {{c.name, c.value}});
    Load();
    EXPECT_EQ(StoreGetString(c.key), c.stored) << c.name << " " << c.value.value_or("(absent)");
    install_.Set(c.subKey, {{c.name, std::nullopt}});
  }
}

// A host picks system 1 or 2 only when it equals the dev or test host exactly, apart from letter
// case. A missing or different port, or a leading space, gives 0.
TEST(SysInfoLoadRules, TheCertificateSystemComesFromTheFirstHost) {
  const char* const dev = "dev.bank.test:80";
  const char* const test = "uat.bank.test:80";
  const std::pair<const char*, int32_t> cases[] = {
      {"dev.bank.test:80", 1},  {"DEV.Bank.TEST:80", 1},   {"dev.bank.test", 0},
      {"uat.bank.test:80", 2},  {"UAT.BANK.TEST:80", 2},   {"", 0},
      {" dev.bank.test:80", 0}, {"uat.bank.test:8080", 0},
  };
  for (const auto& [host, system] : cases)
    EXPECT_EQ(loadrules::CertSystemOf(host, dev, test), system) << host;
  EXPECT_EQ(loadrules::CertSystemOf("", "", ""), 0);
  // An empty configured host matches nothing, even when the host being checked is not empty.
  EXPECT_EQ(loadrules::CertSystemOf("dev.bank.test:80", "", ""), 0);
}

TEST_F(SysInfoLoaderTest, KeysDeriveFromTheGlobalKeyAndTheKeyConstant) {
  const std::string plain = "install-key-01";
  const std::string stored = g_QVCrypt->EncodeRC4Base64(plain);
  ASSERT_EQ(stored.size(), 20u);
  struct Case {
    std::string globalKeyValue;
    std::string globalKey;  // what the loader must publish
  };
  const Case cases[] = {
      // The decoded bytes, padded with zeros to the length of the Base64 text, then the constant.
      {stored, plain + std::string(stored.size() - plain.size(), '\0') + kKeyConstant},
      {"", kKeyConstant},
  };
  for (const Case& c : cases) {
    install_.Set("Application", {{"GlobalKey", c.globalKeyValue}});
    Load();
    EXPECT_EQ(StoreGetString("SYS:BASE:GLOBALKEY"), c.globalKey);
    // The symmetric key is HMAC-MD5 (16 bytes) followed by HMAC-SHA1 (20 bytes), both keyed by the
    // constant over the global key. That makes the 36 bytes checked next.
    EXPECT_EQ(StoreGetString("SYS:BASE:SYMKEY"),
              Hmac(EVP_md5(), kKeyConstant, c.globalKey) + Hmac(EVP_sha1(), kKeyConstant, c.globalKey));
    EXPECT_EQ(StoreGetString("SYS:BASE:SYMKEY").size(), 36u);
  }
  // With no GlobalKey: HMAC-MD5 and HMAC-SHA1 of "52837160" under "52837160", known answers.
  std::string symKey = testsupport::Hex(StoreGetString("SYS:BASE:SYMKEY"));
  // Any spaces in the hex form are removed, so the comparison is against one continuous hex
  // string.
  std::erase(symKey, ' ');
  EXPECT_EQ(symKey,
            "5202bc42b1f66b5a15d1f2de22fe22fa"
            "7a2af4a83b7470fdc907b0978bd0a96cf70f8222");

  // The key constant is a setting.
  testsupport::EnvScope setting("QV_INSTALLATION_KEY", "11112222");
  // While the scope lives, the environment value takes the constant's place. With no GlobalKey,
  // that value becomes the published global key and is both the key and the data of each HMAC.
  Load();
  EXPECT_EQ(StoreGetString("SYS:BASE:GLOBALKEY"), "11112222");
  EXPECT_EQ(StoreGetString("SYS:BASE:SYMKEY"),
            Hmac(EVP_md5(), "11112222", "11112222") + Hmac(EVP_sha1(), "11112222", "11112222"));
}

TEST_F(SysInfoLoaderTest, AnEmptyGlobalKeyIsLoggedOnceInTheInstallationsLog) {
  Load();
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // Everything up to and including the first ']' is cut off, so the comparison skips the line's
  // first bracketed field.
  EXPECT_EQ(lines[0].substr(lines[0].find("]") + 1),
            "[NotLogin][ERROR][LoadSysInfo]The installation has no GlobalKey; its keys derive from the key "
            "constant alone.");

  // Deleting the log makes the empty result after the next run show that no error line is written
  // once GlobalKey is set.
  std::filesystem::remove(Root() + "SysData/log.dat");
  install_.Set("Application", {{"GlobalKey", g_QVCrypt->EncodeRC4Base64("install-key-01")}});
  Load();
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(SysInfoLoaderTest, TheLogConfigurationAndTheLayoutComeFromTheInstallPath) {
  Load();
  // The log ID starts as NotLogin, the same tag that prefixes the error line checked in the
  // previous test.
  EXPECT_EQ(StoreGetMap("SYS:BASE:LOGCFG"), (STLUtil::StringMap{{"ID", "NotLogin"},
                                                                {"LOGPATH", Root() + "SysData\\log.dat"},
                                                                {"MAXSIZE", "2000000"},
                                                                {"PASSWORD", "Gm6RsT9lUlD0lAg5SaAd"},
                                                                {"TOKEEP", "0.5"}}));
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:ROOTDIR"), Root());
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:BINDIR"), Root() + "Bin\\");
  // The anonymous user's folders, by the local date in the process's zone.
  const std::string dataDir = Root() + "Data\\000000000000\\";
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:DATADIR"), dataDir);
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:PAYTEMPFILE"), dataDir + "Temp20240131.epam");
  EXPECT_TRUE(IsFolder(dataDir));
  EXPECT_TRUE(IsFolder(Root() + "SysData\\000000000000\\"));
  EXPECT_TRUE(IsFolder(Root() + "Temp\\"));
}

TEST_F(SysInfoLoaderTest, BusinessFoldersAreTheUsersDataFolderUnlessAnAccountFolderIsSet) {
  const char* const folders[] = {"SYS:LOCALFILE:ACCOUNTDIR", "SYS:LOCALFILE:PAYDIR",
                                 "SYS:LOCALFILE:SALARYDIR", "SYS:LOCALFILE:OTHERDIR"};
  install_.Set("Business", {{"PayDir", "P:\\Pay\\"}, {"SalaryDir", "S:\\"}});
  Load();
  // Without AccountDir, the default data path is on and PayDir and SalaryDir are ignored: all four
  // folders are the anonymous user's data folder.
  EXPECT_TRUE(StoreGetBool("SYS:LOCALFILE:DEFDATAPATH"));
  for (const char* key : folders) EXPECT_EQ(StoreGetString(key), Root() + "Data\\000000000000\\") << key;

  // The earlier PayDir and SalaryDir values remain, as the expected values below show. Once an
  // account folder is set, each folder takes its own value, and OtherDir, never given, is empty.
  install_.Set("Business", {{"AccountDir", "A:\\Accounts\\"}});
  Load();
  EXPECT_FALSE(StoreGetBool("SYS:LOCALFILE:DEFDATAPATH"));
  const char* const values[] = {"A:\\Accounts\\", "P:\\Pay\\", "S:\\", ""};
  for (size_t i = 0; i < std::size(folders); ++i)
    EXPECT_EQ(StoreGetString(folders[i]), values[i]) << folders[i];
}

TEST_F(SysInfoLoaderTest, ASecondRunReturnsToAFreshStartButKeepsTheUsersKeysAndTheHostsSettings) {
  Load();
  EXPECT_EQ(StoreGetString("SYS:USER:LOGINNAME"), "");
  EXPECT_EQ(StoreGetInt("SYS:USER:STATUS"), 0);

  // What the host's initialisation, a login and the user's work leave behind.
  SysInfo& sys = *g_SysInfo;
  sys.BaseInfo.SetConnTyp(1);
  sys.UserInfo.SetLoginName("alice");
  sys.UserInfo.SetOnlinePwd("secret");
  sys.UserInfo.SetStatus(1);
  sys.BaseInfo.SetServerTimeDifferent(5000);
  sys.CorpInfo.SetCorpType('Y');
  sys.LocalFile.CreateUserDirectories("20240131", "1234");
  StoreSetMapItem("SYS:BASE:LOGCFG", "ID", "alice");
  install_.Set("Other", {{"Align", "2"}});

  // The second run keeps the application name, the connection type and the user's name and
  // password. It resets the status, the server time difference, the corporation type, the data
  // folder and the log ID, and it picks up the new Align value from the registry.
  Load();
  EXPECT_EQ(StoreGetString("SYS:BASE:APPNAM"), kApp);
  EXPECT_EQ(StoreGetInt("SYS:BASE:CONNTYP"), 1);
  EXPECT_EQ(StoreGetString("SYS:USER:LOGINNAME"), "alice");
  EXPECT_EQ(StoreGetString("SYS:USER:ONLINEPWD"), "secret");
  EXPECT_EQ(StoreGetInt("SYS:USER:STATUS"), 0);
  EXPECT_EQ(StoreGetString("SYS:BASE:SERVERTIMEDIFFERENT"), "0");
  EXPECT_EQ(StoreGetString("SYS:CORP:CORPTYPE"), "N");
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:DATADIR"), Root() + "Data\\000000000000\\");
  EXPECT_EQ(StoreGetMapItem("SYS:BASE:LOGCFG", "ID"), "NotLogin");
  EXPECT_EQ(StoreGetInt("SYS:BASE:ALIGN"), 2);
}

TEST_F(SysInfoLoaderTest, WithoutTheGlobalObjectsNothingIsWritten) {
  SysInfo* const sys = g_SysInfo;
  TQVCrypt* const crypt = g_QVCrypt;
  const std::string notInited = "BAS0000 System has not been inited.";
  g_QVCrypt = nullptr;
  // Each global is cleared on its own and restored before the next case, so exactly one
  // precondition is missing each time. A null argument is refused with the same message.
  EXPECT_EQ(testsupport::Thrown([&] { LoadSysInfo(sys); }), notInited);
  g_QVCrypt = crypt;
  g_SysInfo = nullptr;
  EXPECT_EQ(testsupport::Thrown([&] { LoadSysInfo(sys); }), notInited);
  g_SysInfo = sys;
  EXPECT_EQ(testsupport::Thrown([] { LoadSysInfo(nullptr); }), notInited);
  // No version is published, so the checks come before the loader's first write to the store.
  EXPECT_FALSE(StoreHasString("SYS:BASE:VERSION"));
}

TEST_F(SysInfoLoaderTest, AStoreFailureEndsTheLoaderAtThatStep) {
  // The log configuration is the first map the loader writes.
  store_.FailNext(201, "store is full");
  // The store's error text reaches the caller unchanged as the thrown message.
  EXPECT_EQ(testsupport::Thrown([&] { Load(); }), "store is full");
  // The layout is already published but the global key is not: the failure stops the loader at
  // that step without undoing the earlier ones.
  EXPECT_EQ(StoreGetString("SYS:LOCALFILE:ROOTDIR"), Root());
  EXPECT_FALSE(StoreHasString("SYS:BASE:GLOBALKEY"));
}

}  // namespace
}  // namespace sysinfo_test
