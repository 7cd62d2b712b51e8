// System helpers: the Windows version code, the single-instance marker and the smaller of two
// ints.
//
// QVBaseV1 exports them; QVBase keeps Min and GetWinVersion for its units.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"
#include "platform/wintypes.h"

// The smaller of the two.
QV_V1_API int32_t Min(int32_t a, int32_t b);

// The version code of the running system (sysutil::WinVersionCode of the system's version record); -1
// when the version cannot be read.
QV_V1_API int32_t GetWinVersion();

// The version code of a system version (platform id 1 the Windows 95 family, 2 the NT family):
// 400, 410 and 490 for the 95 family's 4.0, 4.10 and 4.90; 500, 510 and 520 for NT 5.0, 5.1
// and 5.2, 499 for NT 4 and older; -1 for every other version. QVBase also gives 600 for NT 6.x
// and the major version times 100 for a platform of neither family.
namespace sysutil {
int32_t WinVersionCode(platform::DWORD platformId, platform::DWORD major, platform::DWORD minor);

// Size of the single-instance marker's block (MutexRunning), its closing NUL included.
inline constexpr size_t kMarkerSize = 128;
}  // namespace sysutil

#if QV_EDITION_V1
// The single-instance marker, a named shared block of sysutil::kMarkerSize bytes.
// With create set: creates the block under name and stores text in it (cut to the whole
// characters that fit with a closing NUL), keeps it in handle for as long as the process runs
// (or until MutexRunning is called with create cleared) and returns true. Returns false when
// another instance holds a block of that name (its text stays as it is) or the block cannot be
// made; handle is then null.
// With create cleared: closes handle (the marker goes), sets it to null and returns true.
QV_V1_API bool MutexRunning(platform::HANDLE& handle, const std::string& text, bool create,
                            const std::string& name);
#endif
