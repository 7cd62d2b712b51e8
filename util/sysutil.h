// System helpers: the Windows version code and the smaller of two ints.
//
// QVBaseV1 exports them; QVBase keeps them for its units.
#pragma once

#include <cstdint>

#include "core/export.h"
#include "platform/wintypes.h"

// The smaller of the two.
QV_V1_API int32_t Min(int32_t a, int32_t b);

// The version code of a system version (platform id 1 the Windows 95 family, 2 the NT family):
// 400, 410 and 490 for the 95 family's 4.0, 4.10 and 4.90; 500, 510 and 520 for NT 5.0, 5.1
// and 5.2, 499 for NT 4 and older; -1 for every other version. QVBase also gives 600 for NT 6.x
// and the major version times 100 for a platform of neither family.
int32_t WinVersionCode(platform::DWORD platformId, platform::DWORD major, platform::DWORD minor);
