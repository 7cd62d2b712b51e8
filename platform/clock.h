// The process clock: wall time (injectable, so tests never read the real clock) and the
// millisecond tick count.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/api.h"

namespace platform {

// Milliseconds since 1970-01-01 00:00 UTC, from the clock set by SetClock or the system clock.
QV_SYSTEM_API int64_t NowMs();
// Whole seconds since 1970-01-01 00:00 UTC (NowMs divided by 1000), as time() gives them.
QV_SYSTEM_API int64_t Now();
// Replaces the wall clock for the whole process; an empty function restores the system clock.
QV_SYSTEM_API void SetClock(std::function<int64_t()> nowMs);

// Milliseconds since an arbitrary start, wrapping at 32 bits (monotonic, never injected).
QV_SYSTEM_API uint32_t GetTickCount();

}  // namespace platform
