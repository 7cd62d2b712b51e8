/*
 * Checks the emulated GetVersionEx. The reported version comes from QV_WINVER when it parses as
 * major.minor or major.minor.build; otherwise it falls back to 5.1 build 0. A version set by
 * SetWinVersion takes precedence over both. The call fills a plain or an extended record depending
 * on its declared size, and refuses any other size.
 */
#include "platform/version.h"

#include <gtest/gtest.h>

#include "platform/lasterror.h"
#include "tests/support/envscope.h"

namespace {

using namespace platform;

// Sets QV_WINVER for one case and forgets any version set by SetWinVersion afterwards.
class WinVerScope {
 public:
  explicit WinVerScope(const char* value) : env_("QV_WINVER", value) {}
  // The body runs before env_ is destroyed, so the set version is forgotten while QV_WINVER still
  // holds this case's value.
  ~WinVerScope() { ResetWinVersion(); }

 private:
  testsupport::EnvScope env_;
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
  // 156 is accepted as the extended record: its product type, preset to 99 below, comes back as
  // VER_NT_WORKSTATION.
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
