// The operating-system version the library reports, as the system's version query gives it.
//
// Linux has no Windows version, so the version is a setting: the environment variable
// QV_WINVER, "major.minor" or "major.minor.build" of the NT family (default 5.1, Windows XP),
// so that both editions report a known version. A value that cannot be read is reported once on
// stderr and the default is used.
#pragma once

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;  // the Windows 95 family
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr BYTE VER_NT_WORKSTATION = 1;

struct OSVERSIONINFO {
  DWORD dwOSVersionInfoSize;  // 148
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
};

struct OSVERSIONINFOEX {
  DWORD dwOSVersionInfoSize;  // 156
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};

static_assert(sizeof(OSVERSIONINFO) == 148);
static_assert(sizeof(OSVERSIONINFOEX) == 156);

// Fills the record whose dwOSVersionInfoSize is 148 (OSVERSIONINFO) or 156 (OSVERSIONINFOEX,
// passed as the system's callers pass it, cast to OSVERSIONINFO*). FALSE with
// ERROR_INSUFFICIENT_BUFFER for any other size.
QV_SYSTEM_API BOOL GetVersionEx(OSVERSIONINFO* info);
QV_SYSTEM_API BOOL GetVersionEx(OSVERSIONINFOEX* info);

struct WinVersion {
  DWORD platformId = VER_PLATFORM_WIN32_NT;
  DWORD major = 5;
  DWORD minor = 1;
  DWORD build = 0;
};

// Reports this version for the rest of the process (tests reach the other version codes).
QV_SYSTEM_API void SetWinVersion(const WinVersion& version);
// Goes back to QV_WINVER or the default.
QV_SYSTEM_API void ResetWinVersion();

}  // namespace platform
