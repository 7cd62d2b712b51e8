// The sample installation (build/<preset>/sample) read through the library's own readers: the
// registry file with its global key, the settings file, the encrypted reference files and the
// soft card that the bank binds to carddemo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bridges/builtinkeys.h"
#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "core/qvproperty.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "session/dllfun.h"
#include "session/qvbase_api.h"
#include "sysinfo/settingsstore.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/thrown.h"

namespace {

class SampleInstallationTest : public ::testing::Test {
 protected:
  SampleInstallationTest() {
    platform::SetRegistryFile(QV_SAMPLE "/registry.reg");
    char* out = nullptr;
    int outLen = 0;
    char err[QVBASE_ERR_SIZE] = {};
    initialised_ = InitModule("APPNAM=QVDemo ;CONTYP=1", &out, &outLen, err) == 0;
    FreeBuffer(out, err);
  }
  ~SampleInstallationTest() override {
    ReleaseGlobals();
    ResetStoreLibraryForTests();
    platform::SetRegistryFile("");
  }

  bool initialised_ = false;
};

TEST_F(SampleInstallationTest, TheLibraryReadsItsFiles) {
  ASSERT_TRUE(initialised_);
  // The decoded global key: its bytes, zeros up to the Base64 text's length, the key constant.
  const std::string globalKey = StoreGetString(storekeys::kBaseGlobalKey);
  EXPECT_TRUE(globalKey.starts_with(std::string("QVDemo sample installation") + '\0')) << globalKey;
  EXPECT_TRUE(globalKey.ends_with(std::string(1, '\0') + builtinkeys::InstallationKey())) << globalKey;

  EXPECT_EQ(std::string(GetSetting("connect", "selected")), "demo.quorvane.test:80");
  QVPropertyVector hosts;
  LoadSettingsSection("hosts", hosts);
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_EQ(std::string(hosts[0].GetValue("host")), "demo.quorvane.test:80");
  EXPECT_EQ(std::string(hosts[0].GetValue("name")), platform::GbkText("演示服务器"));

  EXPECT_TRUE(g_SysProperty->LoadWithKey());
}

// The installation provides the folders in which the library makes the anonymous user's.
TEST_F(SampleInstallationTest, TheUsersFoldersAreMadeInTheInstallationsFolders) {
  ASSERT_TRUE(initialised_);
  for (const char* folder : {"/Data/000000000000", "/SysData/000000000000", "/Temp"}) {
    EXPECT_TRUE(std::filesystem::is_directory(QV_SAMPLE + std::string(folder))) << folder;
  }
}

TEST_F(SampleInstallationTest, TheSoftCardIsTheOneTheBankBindsToCarddemo) {
  ASSERT_TRUE(initialised_);
  EXPECT_EQ(g_QVCrypt->GetICNO(), "6229000000000001");
  char err[128] = {};
  EXPECT_TRUE(g_QVCrypt->pCheckCardPwd(true, "27182818", err)) << err;
}

// The bank hands out the card's certificate, as the certificate viewer's download asks for it,
// and the card takes it as the certificate of its key.
TEST_F(SampleInstallationTest, TheBankHandsOutTheCardsCertificate) {
  ASSERT_TRUE(initialised_);
  char err[128] = {};
  ASSERT_TRUE(g_QVCom->pInitCom(nullptr, true, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) << err;
  std::string cert;
  EXPECT_EQ(testsupport::Thrown([&] { cert = g_QVCom->GetCert(g_QVCrypt->GetICNO()); }), "(nothing thrown)");
  std::string error;
  EXPECT_TRUE(g_QVCrypt->LoadCert(cert, error)) << error;
  g_QVCom->pUninitCom();
}

}  // namespace
