// Libraries loaded at run time: LoadLibrary, LoadLibraryEx, GetProcAddress, FreeLibrary.
//
// A library is loaded from an absolute path only; the path text is mapped to the native path
// first (platform/paths.h: separators, code page, letter case, ".dll" to the built ".so"). Loading binds
// every symbol at once and keeps the library's symbols to itself (RTLD_NOW | RTLD_LOCAL), so a
// loaded library never binds to the loader's names nor the loader to the library's.
// Failures return null or FALSE with the last error set and a detail naming the file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

// Dependent libraries are found beside the library itself (stand-ins are built with the
// run path $ORIGIN), which is what this flag asks for; it is the only flag taken.
inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x8;

// The name argument of GetProcAddress for ordinal n, and the test for one.
inline const char* MAKEINTRESOURCE(WORD n) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(n));
}
inline bool IS_INTRESOURCE(const char* name) { return reinterpret_cast<uintptr_t>(name) >> 16 == 0; }

// Loads the library; null with ERROR_BAD_PATHNAME for a relative path, ERROR_MOD_NOT_FOUND
// when the file or a library it needs is missing, ERROR_PROC_NOT_FOUND when a name it needs
// is missing, ERROR_BAD_EXE_FORMAT when the file is not a loadable library; a path text that
// cannot be a name fails as NativePath says.
QV_SYSTEM_API HMODULE LoadLibrary(const char* path);
// As LoadLibrary; file must be null and flags 0 or LOAD_WITH_ALTERED_SEARCH_PATH
// (ERROR_INVALID_PARAMETER otherwise).
QV_SYSTEM_API HMODULE LoadLibraryEx(const char* path, HANDLE file, DWORD flags);

// The entry point of that name, or of ordinal n when name is MAKEINTRESOURCE(n): the symbol
// "qv_ordinal_n" (platform/ordinal.h). Only the library's own exports are found, never those
// of the libraries it uses. Null with ERROR_PROC_NOT_FOUND when it is not exported,
// ERROR_INVALID_HANDLE for a module that is not loaded.
QV_SYSTEM_API FARPROC GetProcAddress(HMODULE module, const char* name);

// The path text of the loaded file (library or program) that holds the address, in the ANSI
// code page; empty when none does, or when the code page cannot hold its name (the last error
// says so then). A library finds its own installation through an address of its own.
QV_SYSTEM_API std::string LibraryFileOf(const void* address);

// Keeps the loaded library that holds the address in the process until it ends, whatever
// FreeLibrary or the host's dlclose asks later: for a library whose code a thread it left
// running still runs. FALSE with ERROR_MOD_NOT_FOUND when no loaded library holds the address.
QV_SYSTEM_API BOOL PinLibraryOf(const void* address);

// Releases one load of the library. FALSE with ERROR_INVALID_HANDLE for a module that is not
// loaded.
QV_SYSTEM_API BOOL FreeLibrary(HMODULE module);

// Test seam: from now on GetProcAddress answers for the entry point (a name, or
// MAKEINTRESOURCE(n) for ordinal n) of every library loaded from a file of that name
// ("QVCom.so") as if the library did not export it: null with ERROR_PROC_NOT_FOUND. So a test
// shows what a caller does with a library that lacks an entry point, without building one.
// ShowEntryPoint ends it (tests: testsupport::HiddenEntryPoint).
QV_SYSTEM_API void HideEntryPoint(const char* fileName, const char* name);
QV_SYSTEM_API void ShowEntryPoint(const char* fileName, const char* name);

}  // namespace platform
