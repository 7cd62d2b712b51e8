// QVBaseV1's own constructors of the crypto wrapper: by handle alone, and by application name,
// which loads QVCrypt from the installation the registry names and releases it.
#include <string>

#include "edition/exception.h"
#include "platform/codepage.h"
#include "tests/bridges/bynamefailures.h"
#include "tests/bridges/qvcrypt_fixture.h"
#include "tests/support/installation.h"
#include "tests/support/mapped.h"

namespace qvcrypt_wrapper_test {
namespace {

// The installation's copy of QVCrypt.
std::string LibraryPath(const testsupport::Installation& installation) {
  return installation.Folder() + "bin/QVCrypt.so";
}

using testsupport::Mapped;

TEST_F(QVCryptWrapperTest, ByNameLoadsTheInstallationsLibraryAndReleasesIt) {
  testsupport::Installation installation(kAppName);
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
  testsupport::ExpectByNameFailures(
      kAppName, [](const std::string& appName) { TQVCrypt crypt(appName); }, "bin/QVCrypt.so",
      QVCRYPT_LIBRARY, 16,
      {platform::GbkText("读注册表出错！"), platform::GbkText("装载加密dll失败！"),
       platform::GbkText("取加密函数地址失败！")});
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
