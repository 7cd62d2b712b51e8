// Locks, events, waits and thread ids.
#pragma once

#include <mutex>

#include "platform/api.h"
#include "platform/handles.h"
#include "platform/wintypes.h"

namespace platform {

// A lock that the thread holding it may enter again (each entry is left once). Usable from its
// definition; InitializeCriticalSection and DeleteCriticalSection are kept so that code reads
// as written for the system, and do nothing.
struct CRITICAL_SECTION {
  std::recursive_mutex lock;
};

QV_SYSTEM_API void InitializeCriticalSection(CRITICAL_SECTION* section);
QV_SYSTEM_API void DeleteCriticalSection(CRITICAL_SECTION* section);
QV_SYSTEM_API void EnterCriticalSection(CRITICAL_SECTION* section);
// Enters without waiting: TRUE when the lock is free or already held by this thread.
QV_SYSTEM_API BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
QV_SYSTEM_API void LeaveCriticalSection(CRITICAL_SECTION* section);

// An unnamed event: manual reset (stays set until ResetEvent) or automatic (a wait that it ends
// clears it). security is ignored; a named event gives null with ERROR_NOT_SUPPORTED.
QV_SYSTEM_API HANDLE CreateEvent(void* security, BOOL manualReset, BOOL initialState, const char* name);
QV_SYSTEM_API BOOL SetEvent(HANDLE event);
QV_SYSTEM_API BOOL ResetEvent(HANDLE event);

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Waits until the event is set or milliseconds pass (INFINITE: no limit). WAIT_OBJECT_0,
// WAIT_TIMEOUT, or WAIT_FAILED with ERROR_INVALID_HANDLE for a handle that is not an event.
QV_SYSTEM_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// The calling thread's id (the kernel's thread id, a 32-bit value, never 0).
QV_SYSTEM_API DWORD GetCurrentThreadId();
QV_SYSTEM_API DWORD GetCurrentProcessId();

QV_SYSTEM_API void Sleep(DWORD milliseconds);

// A time in milliseconds that the environment variable name sets (a wait, a period): its decimal
// digits, else builtIn (unset, empty or not such a number).
QV_SYSTEM_API DWORD MillisecondsSetting(const char* name, DWORD builtIn);

// A value for each thread, with a callback when a thread ends (the system's fiber-local storage,
// one fiber a thread). FlsAlloc gives an index whose callback is called on a thread that ends,
// with that thread's value when it is not null; a thread that ends with the process (exit) does
// not call it. FLS_OUT_OF_INDEXES with ERROR_NOT_ENOUGH_MEMORY when no index is left. FlsFree
// gives the index back; unlike the system's, it calls the callback for none of the values still
// set.
using PFLS_CALLBACK_FUNCTION = void (*)(void* value);
inline constexpr DWORD FLS_OUT_OF_INDEXES = 0xFFFFFFFF;
QV_SYSTEM_API DWORD FlsAlloc(PFLS_CALLBACK_FUNCTION callback);
QV_SYSTEM_API BOOL FlsFree(DWORD index);
QV_SYSTEM_API BOOL FlsSetValue(DWORD index, void* value);

}  // namespace platform
