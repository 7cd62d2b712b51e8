/*
 * Supplies the OS version that GetVersionEx reports, from one process-wide setting guarded by a
 * mutex. Current picks the value: a version set by SetWinVersion first, then QV_WINVER when it
 * parses, else the WinVersion defaults. FillCommon copies that value into either record, and
 * GetVersionEx tells the two records apart only by their leading size word.
 */
#include "platform/version.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/lasterror.h"

namespace platform {

namespace {

struct Setting {
  std::mutex mutex;
  std::optional<WinVersion> set;
  std::string warned;  // the last value reported as unreadable
};

Setting& VersionSetting() {
  static Setting setting;
  return setting;
}

// Reads "major.minor" or "major.minor.build".
std::optional<WinVersion> Parse(std::string_view text) {
  WinVersion version;
  DWORD* parts[] = {&version.major, &version.minor, &version.build};
  size_t count = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (count < 3) {
    // from_chars takes digits only, with no sign, no spaces and no value past DWORD, so "5.1"
    // gives 5 and 1 and "5.1.2600" adds the build. "5." fails on its empty part, and a fourth part
    // stops the loop on a '.' that the end check then rejects.
    auto [next, ec] = std::from_chars(p, end, *parts[count]);
    if (ec != std::errc() || next == p) return std::nullopt;
    ++count;
    p = next;
    if (p == end) break;
    if (*p != '.') return std::nullopt;
    ++p;
  }
  if (p != end || count < 2) return std::nullopt;
  return version;
}

WinVersion Current() {
  Setting& setting = VersionSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  if (setting.set) return *setting.set;
  const char* configured = std::getenv("QV_WINVER");
  if (configured == nullptr || *configured == '\0') return WinVersion{};
  if (std::optional<WinVersion> version = Parse(configured)) return *version;
  // Remembering the text prints each unreadable value once instead of on every query; a different
  // unreadable value prints again.
  if (setting.warned != configured) {
    setting.warned = configured;
    std::fprintf(stderr, "QV_WINVER=\"%s\" is not major.minor[.build]; reporting 5.1\n", configured);
  }
  return WinVersion{};
}

// Fills the fields both records share; T is OSVERSIONINFO or OSVERSIONINFOEX.
template <class T>
void FillCommon(T& info) {
  const WinVersion version = Current();
  info.dwMajorVersion = version.major;
  info.dwMinorVersion = version.minor;
  info.dwBuildNumber = version.build;
  info.dwPlatformId = version.platformId;
  std::memset(info.szCSDVersion, 0, sizeof info.szCSDVersion);
}

}  // namespace

BOOL GetVersionEx(OSVERSIONINFO* info) {
  if (info == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD size;
  // memcpy reads the size word without treating the record as either struct; 156 selects the
  // extended layout, 148 the plain one.
  std::memcpy(&size, info, sizeof size);  // the callers pass either record through this type
  if (size == sizeof(OSVERSIONINFOEX)) {
    auto* extended = reinterpret_cast<OSVERSIONINFOEX*>(info);
    FillCommon(*extended);
    extended->wServicePackMajor = 0;
    extended->wServicePackMinor = 0;
    extended->wSuiteMask = 0;
    extended->wProductType = VER_NT_WORKSTATION;
    extended->wReserved = 0;
    return TRUE;
  }
  if (size != sizeof(OSVERSIONINFO)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  FillCommon(*info);
  return TRUE;
}

BOOL GetVersionEx(OSVERSIONINFOEX* info) { return GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(info)); }

void SetWinVersion(const WinVersion& version) {
  Setting& setting = VersionSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  setting.set = version;
}

void ResetWinVersion() {
  Setting& setting = VersionSetting();
  std::lock_guard<std::mutex> lock(setting.mutex);
  setting.set.reset();
}

}  // namespace platform
