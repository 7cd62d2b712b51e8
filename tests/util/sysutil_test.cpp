/*
 * Checks Min, and the mapping of a platform id with a major and minor version to one version code.
 * Each expected code depends on QV_EDITION_V1, since the two editions answer some combinations
 * differently. It also checks that GetWinVersion reports the version the platform layer is set to.
 */
#include "util/sysutil.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/version.h"

namespace {

TEST(SysUtilTest, Min) {
  EXPECT_EQ(Min(1, 2), 1);
  EXPECT_EQ(Min(2, 1), 1);
  EXPECT_EQ(Min(-5, 3), -5);
  EXPECT_EQ(Min(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(SysUtilTest, WinVersionCodes) {
  struct Case {
    platform::DWORD platformId, major, minor;
    int32_t v1;
    int32_t base;
  };
  // Each row gives the platform id, major, minor, then the code expected in the earlier edition
  // and in the current one. For example {2, 5, 1} gives 510 and {1, 4, 10} gives 410, while -1
  // marks a combination that gets no code.
  const Case cases[] = {
      {1, 4, 0, 400, 400}, {1, 4, 10, 410, 410}, {1, 4, 90, 490, 490}, {1, 4, 5, -1, -1},
      {1, 5, 0, -1, -1},   {2, 5, 2, 520, 520},  {2, 5, 1, 510, 510},  {2, 5, 0, 500, 500},
      {2, 4, 0, 499, 499}, {2, 3, 51, 499, 499}, {2, 5, 3, -1, -1},    {2, 6, 1, -1, 600},
      {2, 6, 0, -1, 600},  {2, 10, 0, -1, -1},   {0, 3, 10, -1, 300},  {3, 7, 0, -1, 700},
  };
  for (const Case& c : cases) {
#if QV_EDITION_V1
    const int32_t expected = c.v1;
#else
    const int32_t expected = c.base;
#endif
    EXPECT_EQ(sysutil::WinVersionCode(c.platformId, c.major, c.minor), expected)
        << c.platformId << " " << c.major << "." << c.minor;
  }
}

TEST(SysUtilTest, GetWinVersionReportsTheSystemsVersion) {
  platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 2600});
  EXPECT_EQ(GetWinVersion(), 510);
  platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 6, 1, 7601});
#if QV_EDITION_V1
  EXPECT_EQ(GetWinVersion(), -1);
#else
  EXPECT_EQ(GetWinVersion(), 600);
#endif
  platform::SetWinVersion({platform::VER_PLATFORM_WIN32_WINDOWS, 4, 90, 0});
  EXPECT_EQ(GetWinVersion(), 490);
  // Clears the version set above so later tests read the platform's own version again.
  platform::ResetWinVersion();
}

}  // namespace
