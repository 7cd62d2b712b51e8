// The calling thread's last error code, its detail text, and the system's message texts.
//
// Every platform function that reports failure by its result sets the last error; most also
// attach a detail naming what failed and why ("cannot open /opt/qv/x.reg: The file does not
// exist."). The codes are the Windows codes of platform/wintypes.h.
#pragma once

#include <string>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

QV_SYSTEM_API DWORD GetLastError();
// Sets the code and clears the detail.
QV_SYSTEM_API void SetLastError(DWORD code);
// Sets the code with a detail text.
QV_SYSTEM_API void SetLastError(DWORD code, std::string detail);
// The detail of the last error set on this thread, or empty.
QV_SYSTEM_API const std::string& GetLastErrorDetail();

// The system message text of a code, ending in CR LF as the system gives it; empty when the
// code has no text.
QV_SYSTEM_API std::string SystemErrorText(DWORD code);

// The Windows error code that stands for an errno value.
QV_SYSTEM_API DWORD ErrorFromErrno(int err);

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;
inline constexpr DWORD LANG_USER_DEFAULT = 0x400;

// The system text of messageId (FORMAT_MESSAGE_FROM_SYSTEM must be set; the other flags and
// the language are accepted and change nothing). The text is handed out in a string, so the
// allocate-buffer flag needs no freeing. Returns the text's length, or 0 with the last error
// ERROR_MR_MID_NOT_FOUND when the code has no text (ERROR_INVALID_PARAMETER without the flag).
QV_SYSTEM_API DWORD FormatMessage(DWORD flags, const void* source, DWORD messageId, DWORD languageId,
                                  std::string& text);

}  // namespace platform
