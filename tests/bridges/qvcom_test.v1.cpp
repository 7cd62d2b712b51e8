// QVBaseV1's own parts of the communication wrapper: the constructor by application name, which
// loads QVCom from the installation the registry names and releases it, and its Comm, which
// sends without a character check.
#include <string>

#include "platform/codepage.h"
#include "tests/bridges/bynamefailures.h"
#include "tests/support/installation.h"
#include "tests/support/mapped.h"
#include "tests/support/qvcom_fixture.h"

namespace qvcom_wrapper_test {
namespace {

using testsupport::Mapped;

TEST_F(QVComWrapperTest, ByNameLoadsTheInstallationsLibraryAndReleasesIt) {
  testsupport::Installation installation(kAppName);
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
  testsupport::ExpectByNameFailures(
      kAppName, [](const std::string& appName) { TQVCom com(appName); }, "bin/QVCom.so", QVCOM_LIBRARY, 18,
      {platform::GbkText("读注册表出错！"), platform::GbkText("装载通讯DLL失败！"),
       platform::GbkText("取QVCom库函数地址失败！")});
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
