// The system's random source: bytes for keys, numbers and nonces.
#pragma once

#include <cstddef>

#include "platform/api.h"

namespace platform {

// Fills size bytes at buffer from the operating system's random source (getrandom). False with
// the last error set when the source cannot be read; the buffer may then be partly filled.
QV_SYSTEM_API bool FillRandom(void* buffer, size_t size);

}  // namespace platform
