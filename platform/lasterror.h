// The calling thread's last error code, its detail text, and the system's message texts.
//
// Every platform function that reports failure by its result sets the last error; most also
// attach a detail naming what failed and why ("cannot open /opt/qv/x.reg: The file does not
// exist."). The codes are the Windows codes of platform/wintypes.h. Platform units fail through
// the two helpers at the end (FailErrno for a failed system call, Refuse for a refusal of their
// own), so that every detail has one form.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

QV_SYSTEM_API DWORD GetLastError();
// Sets the code and clears the detail.
QV_SYSTEM_API void SetLastError(DWORD code);
// Sets the code with a detail text (the detail is dropped when memory for it runs out).
QV_SYSTEM_API void SetLastError(DWORD code, std::string detail);
// The detail of the last error set on this thread, or empty.
QV_SYSTEM_API const std::string& GetLastErrorDetail();

// The system message text of a code, ending in CR LF as the system gives it; empty when the
// code has no text. COM's results (HRESULT values) have texts too; one that stands for a system
// error code has that code's text.
QV_SYSTEM_API std::string SystemErrorText(DWORD code);

// The Windows error code that stands for an errno value.
QV_SYSTEM_API DWORD ErrorFromErrno(int err);

// Sets the last error that stands for the errno value err, with the detail
// "<what> <path>: <system text>" ("cannot open /opt/qv/x.reg: The file does not exist."); an
// empty path is left out ("cannot read the current folder: Access is refused.").
QV_SYSTEM_API void SetLastErrorFromErrno(std::string_view what, std::string_view path, int err);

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

// A failed system call: sets the last error from errno value err (SetLastErrorFromErrno) and
// returns failure as the caller's result.
//   return FailErrno<BOOL>("cannot delete", native, errno);
template <class Result = bool>
Result FailErrno(std::string_view what, std::string_view path, int err, Result failure = Result{}) {
  SetLastErrorFromErrno(what, path, err);
  return failure;
}

// A call the platform refuses: sets the last error code with its detail and returns failure as
// the caller's result.
//   return Refuse<HMODULE>(ERROR_BAD_PATHNAME, "a library is loaded from an absolute path only");
template <class Result = bool>
Result Refuse(DWORD code, std::string detail, Result failure = Result{}) {
  SetLastError(code, std::move(detail));
  return failure;
}

}  // namespace platform
