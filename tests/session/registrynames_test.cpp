// The application's registry values found as the registry finds names, whatever the case they
// are written in, both editions.
#include <gtest/gtest.h>

#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/hostapi_fixture.h"

namespace hostapi_test {
namespace {

// Every value of the keys the initialisation reads written again in capitals ("INSTALLPATH"):
// the installation is found, and the user's and the other settings are taken.
TEST_F(HostApiTest, InitModuleFindsTheRegistrysValuesWhateverTheCaseOfTheirNames) {
  install_.Set("User", {{"CertLogin", "Y"}}).Set("Other", {{"Align", "2"}});
  for (const char* subKey : {"Application", "User", "Other"}) install_.CapitaliseNames(subKey);
  Init();
  const SysInfo& sys = SessionSysInfo();
  EXPECT_EQ(sys.LocalFile.GetRootDir(), install_.Folder());
  EXPECT_TRUE(sys.UserInfo.GetCertLogin());
  EXPECT_EQ(sys.BaseInfo.GetAlign(), 2);
}

}  // namespace
}  // namespace hostapi_test
