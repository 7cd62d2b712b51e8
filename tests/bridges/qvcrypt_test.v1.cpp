// QVBaseV1's own constructors of the crypto wrapper: by handle alone, and by application name,
// which loads QVCrypt from the installation the registry names and releases it.
#include <string>

#include "core/exception.h"
#include "tests/bridges/qvcrypt_fixture.h"
#include "tests/support/mapped.h"
#include "tests/support/tessera.h"

namespace qvcrypt_wrapper_test {
namespace {

// The installation's copy of QVCrypt.
std::string LibraryPath(const testsupport::StoreInstallation& installation) {
  return installation.Folder() + "bin/QVCrypt.so";
}

using testsupport::Mapped;

std::string ThrownByName(const std::string& appName) {
  return Thrown([&] { TQVCrypt crypt(appName); });
}

TEST_F(QVCryptWrapperTest, ByNameLoadsTheInstallationsLibraryAndReleasesIt) {
  testsupport::StoreInstallation installation(kAppName);
  installation.PutFile(QVCRYPT_LIBRARY, "bin/QVCrypt.so");
  // InstallPath without a final separator: the separator is put in.
  const std::string folder = installation.Folder();
  installation.SetInstallPath(folder.substr(0, folder.size() - 1).c_str());
  {
    TQVCrypt byName(kAppName);
    EXPECT_TRUE(Mapped(LibraryPath(installation)));
    EXPECT_TRUE(byName.pCreateFSE);
    EXPECT_EQ(byName.SEHMAC_MD5("data", "Jefe"), crypt->SEHMAC_MD5("data", "Jefe"));
  }
  EXPECT_FALSE(Mapped(LibraryPath(installation)));
}

TEST_F(QVCryptWrapperTest, ByNameFailures) {
  testsupport::StoreInstallation installation(kAppName);
  const std::string registryFailed = Gbk("读注册表出错！");
  const std::string loadFailed = Gbk("装载加密dll失败！");
  // No application key, no InstallPath, an empty one.
  EXPECT_EQ(ThrownByName("NoSuchApplication"), registryFailed);
  installation.SetInstallPath(nullptr);
  EXPECT_EQ(ThrownByName(kAppName), registryFailed);
  installation.SetInstallPath("");
  EXPECT_EQ(ThrownByName(kAppName), registryFailed);
  // No library, and a relative installation folder (never searched for).
  installation.SetInstallPath(installation.Folder().c_str());
  EXPECT_EQ(ThrownByName(kAppName), loadFailed);
  installation.PutFile(QVCRYPT_LIBRARY, "bin/QVCrypt.so");
  installation.SetInstallPath("relative/");
  EXPECT_EQ(ThrownByName(kAppName), loadFailed);
  // A library without a required entry point: refused, and released again.
  installation.PutFile(QVCRYPT_NO16, "bin/QVCrypt.so");
  installation.SetInstallPath(installation.Folder().c_str());
  EXPECT_EQ(ThrownByName(kAppName), Gbk("取加密函数地址失败！"));
  EXPECT_FALSE(Mapped(LibraryPath(installation)));
}

TEST_F(QVCryptWrapperTest, ByHandleAloneBindsWithoutTellingTheName) {
  const int before = Calls(28);
  TQVCrypt bound(q.module);
  EXPECT_EQ(Calls(28), before);
  EXPECT_EQ(bound.GetICNO(), qvcrypt_test::kCardNumber);
  EXPECT_NO_THROW(bound.InitThreadGlobalData());
}

TEST_F(QVCryptWrapperTest, GetCertFieldReadsTheCertificateThisObjectLastRead) {
  TQVCrypt fresh(q.module);
  EXPECT_EQ(fresh.GetCertField("subject", "CN"), "");
  fresh.ReadCert();
  EXPECT_EQ(fresh.GetCertField("subject", "CN"), "carddemo");
}

}  // namespace
}  // namespace qvcrypt_wrapper_test
