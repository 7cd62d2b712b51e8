#include "platform/version.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/lasterror.h"

namespace {

using namespace platform;

class WinVerScope {
 public:
  explicit WinVerScope(const char* value) {
    if (const char* saved = std::getenv("QV_WINVER")) saved_ = saved;
    had_ = std::getenv("QV_WINVER") != nullptr;
    if (value != nullptr) {
      setenv("QV_WINVER", value, 1);
    } else {
      unsetenv("QV_WINVER");
    }
  }
  ~WinVerScope() {
    if (had_) {
      setenv("QV_WINVER", saved_.c_str(), 1);
    } else {
      unsetenv("QV_WINVER");
    }
    ResetWinVersion();
  }

 private:
  bool had_ = false;
  std::string saved_;
};

TEST(VersionTest, ReportsTheConfiguredVersion) {
  struct Case {
    const char* setting;
    DWORD major, minor, build;
  };
  const Case cases[] = {
      {nullptr, 5, 1, 0}, {"6.1", 6, 1, 0},  {"5.2.3790", 5, 2, 3790},
      {"6", 5, 1, 0},     {"6.1x", 5, 1, 0}, {"", 5, 1, 0},
  };
  for (const Case& c : cases) {
    WinVerScope scope(c.setting);
    OSVERSIONINFO info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_EQ(GetVersionEx(&info), TRUE);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT) << c.setting;
    EXPECT_EQ(info.dwMajorVersion, c.major) << c.setting;
    EXPECT_EQ(info.dwMinorVersion, c.minor) << c.setting;
    EXPECT_EQ(info.dwBuildNumber, c.build) << c.setting;
  }
}

TEST(VersionTest, FillsEitherRecordAndRefusesOtherSizes) {
  WinVerScope scope(nullptr);
  SetWinVersion({VER_PLATFORM_WIN32_WINDOWS, 4, 10, 0});
  OSVERSIONINFOEX extended{};
  extended.dwOSVersionInfoSize = 156;
  extended.wProductType = 99;
  ASSERT_EQ(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&extended)), TRUE);
  EXPECT_EQ(extended.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
  EXPECT_EQ(extended.dwMinorVersion, 10u);
  EXPECT_EQ(extended.wProductType, VER_NT_WORKSTATION);

  OSVERSIONINFO wrong{};
  wrong.dwOSVersionInfoSize = 100;
  EXPECT_EQ(GetVersionEx(&wrong), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

}  // namespace
