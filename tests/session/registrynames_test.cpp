// The application's registry values found as the registry finds names, whatever the case they
// are written in, both editions.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/registry.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/hostapi_fixture.h"
#include "text/ascii.h"

namespace hostapi_test {
namespace {

// Writes every value of the application's sub-key again under its name in capitals.
void CapitaliseValueNames(const std::string& subKey) {
  platform::HKEY key = nullptr;
  ASSERT_EQ(platform::RegOpenKeyEx(platform::HKEY_LOCAL_MACHINE, ("SOFTWARE\\XQB\\QVDemo\\" + subKey).c_str(), 0,
                                   platform::KEY_ALL_ACCESS, &key),
            platform::ERROR_SUCCESS)
      << subKey;
  std::vector<std::tuple<std::string, platform::DWORD, std::string>> values;
  std::string name;
  std::string data;
  platform::DWORD type = 0;
  for (platform::DWORD index = 0; platform::RegEnumValue(key, index, name, &type, &data) == platform::ERROR_SUCCESS;
       ++index) {
    values.emplace_back(name, type, data);
  }
  for (const auto& [stored, kind, bytes] : values) {
    std::string capitals = stored;
    for (char& c : capitals) c = ascii::ToUpper(c);
    EXPECT_EQ(platform::RegDeleteValue(key, stored.c_str()), platform::ERROR_SUCCESS) << stored;
    EXPECT_EQ(platform::RegSetValueEx(key, capitals.c_str(), 0, kind,
                                      reinterpret_cast<const platform::BYTE*>(bytes.data()),
                                      static_cast<platform::DWORD>(bytes.size())),
              platform::ERROR_SUCCESS)
        << capitals;
  }
  platform::RegCloseKey(key);
}

TEST_F(HostApiTest, InitModuleFindsTheRegistrysValuesWhateverTheCaseOfTheirNames) {
  install_.Set("User", {{"CertLogin", "Y"}});
  for (const char* subKey : {"Application", "User"}) CapitaliseValueNames(subKey);
  Init();
  const SysInfo& sys = SessionSysInfo();
  EXPECT_EQ(sys.LocalFile.GetRootDir(), install_.Folder());
  EXPECT_TRUE(sys.UserInfo.GetCertLogin());
}

}  // namespace
}  // namespace hostapi_test
