// Named shared blocks: the single-instance marker.
//
// A named block of the paging file becomes a small file in the user's run-time folder
// ($XDG_RUNTIME_DIR/quorvane, else /tmp/quorvane-<uid>), mapped into memory, and held by a
// lock on that file. The kernel drops the lock when the process ends, however it ends, so a
// crashed instance never blocks the next one; while it runs, CreateFileMapping of the same name
// in any process (this one included) reports ERROR_ALREADY_EXISTS and maps the same bytes.
#pragma once

#include <cstddef>

#include "platform/api.h"
#include "platform/handles.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr DWORD PAGE_READONLY = 0x02;
inline constexpr DWORD PAGE_READWRITE = 0x04;
inline constexpr DWORD FILE_MAP_WRITE = 0x0002;
inline constexpr DWORD FILE_MAP_READ = 0x0004;
inline constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;

// Creates the named block of sizeLow bytes (file must be INVALID_HANDLE_VALUE, name not empty,
// size from 1 byte to 16 MB; security is ignored). The last error is ERROR_SUCCESS for a new,
// zeroed block and ERROR_ALREADY_EXISTS when another holder has it (the handle then maps the
// holder's block, whose size stays the holder's). Null on failure.
QV_SYSTEM_API HANDLE CreateFileMapping(HANDLE file, void* security, DWORD protect, DWORD sizeHigh,
                                       DWORD sizeLow, const char* name);

// Maps the whole block (offset 0; bytes 0 or at most the block's size), writable when the
// access holds FILE_MAP_WRITE. Null with the last error on failure.
QV_SYSTEM_API void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                                  size_t bytes);

// Releases a view. FALSE with ERROR_INVALID_PARAMETER for an address that is not a view.
QV_SYSTEM_API BOOL UnmapViewOfFile(const void* view);

}  // namespace platform
