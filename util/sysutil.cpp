/*
 * GetWinVersion reads the system's version record and turns it into a code through
 * sysutil::WinVersionCode. Min stands alone.
 */
#include "util/sysutil.h"

#include "platform/version.h"

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t GetWinVersion() {
  platform::OSVERSIONINFOEX extended{};
  extended.dwOSVersionInfoSize = sizeof extended;
  if (platform::GetVersionEx(&extended)) {
    return sysutil::WinVersionCode(extended.dwPlatformId, extended.dwMajorVersion, extended.dwMinorVersion);
  }
  // The extended record is tried first. If the system refuses it, the plain record is tried next,
  // and -1 follows only when both fail.
  platform::OSVERSIONINFO plain{};
  plain.dwOSVersionInfoSize = sizeof plain;
  if (platform::GetVersionEx(&plain))
    return sysutil::WinVersionCode(plain.dwPlatformId, plain.dwMajorVersion, plain.dwMinorVersion);
  return -1;
}

// For example, NT 5.1 gives 500 + 1*10 = 510, and the 95 family's 4.10 gives 410.
int32_t sysutil::WinVersionCode(platform::DWORD platformId, platform::DWORD major, platform::DWORD minor) {
  if (platformId == platform::VER_PLATFORM_WIN32_WINDOWS) {
    if (major != 4) return -1;
    if (minor == 0) return 400;
    if (minor == 10) return 410;
    if (minor == 90) return 490;
    return -1;
  }
  if (platformId == platform::VER_PLATFORM_WIN32_NT) {
    // Every NT version up to 4 collapses to one code, 499.
    if (major <= 4) return 499;
    if (major == 5 && minor <= 2) return static_cast<int32_t>(500 + minor * 10);
#if !QV_EDITION_V1
    if (major == 6) return 600;
#endif
    return -1;
  }
#if QV_EDITION_V1
  return -1;
#else
  // For example, major version 3 on a platform of neither family gives 300.
  return static_cast<int32_t>(major * 100);
#endif
}
