// QVBaseV1's own parts of the communication wrapper: the constructor by application name, which
// loads QVCom from the installation the registry names and releases it, and its Comm, which
// sends without a character check.
#include <string>

#include "tests/bridges/qvcom_fixture.h"
#include "tests/support/mapped.h"
#include "tests/support/tessera.h"

namespace qvcom_wrapper_test {
namespace {

using testsupport::Mapped;

std::string ThrownByName(const std::string& appName) {
  return Thrown([&] { TQVCom com(appName); });
}

TEST_F(QVComWrapperTest, ByNameLoadsTheInstallationsLibraryAndReleasesIt) {
  testsupport::StoreInstallation installation(kAppName);
  installation.PutFile(QVCOM_LIBRARY, "bin/QVCom.so");
  const std::string library = installation.Folder() + "bin/QVCom.so";
  {
    TQVCom byName(kAppName);
    EXPECT_TRUE(Mapped(library));
    EXPECT_NE(byName.ownLibrary, nullptr);
    EXPECT_NE(byName.pComm.proc, com->pComm.proc) << "its own copy, not the tests' one";
    EXPECT_EQ(byName.GetSpeed(), "");
  }
  EXPECT_FALSE(Mapped(library));
  EXPECT_EQ(com->ownLibrary, nullptr) << "built over a handle, it owns nothing";
}

TEST_F(QVComWrapperTest, ByNameFailures) {
  testsupport::StoreInstallation installation(kAppName);
  const std::string registryFailed = Gbk("读注册表出错！");
  const std::string loadFailed = Gbk("装载通讯DLL失败！");
  EXPECT_EQ(ThrownByName("NoSuchApplication"), registryFailed);
  installation.SetInstallPath(nullptr);
  EXPECT_EQ(ThrownByName(kAppName), registryFailed);
  installation.SetInstallPath("");
  EXPECT_EQ(ThrownByName(kAppName), registryFailed);
  // No library, and a relative installation folder (never searched for).
  installation.SetInstallPath(installation.Folder().c_str());
  EXPECT_EQ(ThrownByName(kAppName), loadFailed);
  installation.PutFile(QVCOM_LIBRARY, "bin/QVCom.so");
  installation.SetInstallPath("relative/");
  EXPECT_EQ(ThrownByName(kAppName), loadFailed);
  // A library without a required entry point: refused, and released again.
  installation.PutFile(QVCOM_LIBRARY_NO18, "bin/QVCom.so");
  installation.SetInstallPath(installation.Folder().c_str());
  EXPECT_EQ(ThrownByName(kAppName), Gbk("取QVCom库函数地址失败！"));
  EXPECT_FALSE(Mapped(installation.Folder() + "bin/QVCom.so"));
}

// The earlier edition's Comm sends any byte the record text carries.
TEST_F(QVComWrapperTest, CommSendsWithoutCharacterCheck) {
  OpenAndLogIn();
  const int start = Calls();
  TIniPlus request = Request("NTQRYACC", {{"ACCNBR", "A\x01"}});
  TIniPlus reply;
  com->Comm(3000, "NTQRYACC", request, reply);
  EXPECT_EQ(reply.GetField("NTQRYACCY", "ACCNBR", 0), "A\x01");
  EXPECT_EQ(FieldOf(22, start, "REQUEST"), "[NTQRYACCX]\r\nACCNBR=A\x01 ;\r\n");
}

}  // namespace
}  // namespace qvcom_wrapper_test
