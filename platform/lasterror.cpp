/*
 * Keeps each thread's last error code and an optional detail text, and turns error codes and errno
 * values into message texts. The code lives in a thread-local value. The detail lives in a heap
 * record registered under a pthread key, whose callback frees the record when the thread ends.
 * SetLastError with only a code clears the detail; the two-argument form replaces it.
 * SetLastErrorFromErrno builds a detail of the form "what path: message" through the same message
 * table that SystemErrorText and FormatMessage use.
 */
#include "platform/lasterror.h"

#include <pthread.h>

#include <cerrno>
#include <new>
#include <string>
#include <string_view>

#include "platform/comtypes.h"

namespace platform {

namespace {

// A thread's detail text. The code lives in a plain thread-local variable; the detail in a record
// made on the thread's first detail and freed by a thread value's callback when the thread ends
// (a record made again by a later callback is freed in the next round of them; a thread that ends
// with the process keeps it). No thread-local object has a destructor: registering one allocates,
// and the C library ends the process when that fails for want of memory.
thread_local DWORD t_code = 0;
// Null until the thread first stores a detail, and again after the thread-end callback has freed
// the record.
thread_local std::string* t_detail = nullptr;
// The empty text that GetLastErrorDetail returns to a thread that has no record.
const std::string kNoDetail;

// The key's callback at thread end. The pointer is cleared before the delete, so a detail set
// later during teardown makes a new record instead of writing into freed memory.
void FreeDetail(void* detail) {
  t_detail = nullptr;
  delete static_cast<std::string*>(detail);
}

// made is false when the key could not be created. Records are then never registered, and one
// thread's record stays when that thread ends.
struct DetailEnd {
  pthread_key_t key;
  bool made;
};

DetailEnd& TheDetailEnd() {
  // A function-local static, so the key is created once, on first use, even with several threads
  // racing to it.
  static DetailEnd end = [] {
    DetailEnd made{};
    made.made = pthread_key_create(&made.key, FreeDetail) == 0;
    return made;
  }();
  return end;
}

// The library's unload (run from its own finalisation, registered nowhere else): no thread's end
// calls into it after that.
__attribute__((destructor)) void ForgetDetails() {
  DetailEnd& end = TheDetailEnd();
  // Once made is false, ThreadDetail stops registering new records with the deleted key.
  if (end.made) pthread_key_delete(end.key);
  end.made = false;
}

// The calling thread's detail record, made when needed; null when memory runs out.
std::string* ThreadDetail() {
  if (t_detail == nullptr) {
    // Allocation without throwing: a failure leaves t_detail null, and callers drop the detail.
    t_detail = new (std::nothrow) std::string;
    const DetailEnd& end = TheDetailEnd();
    // Without a key the record is still used, only not freed at thread end.
    if (t_detail != nullptr && end.made) pthread_setspecific(end.key, t_detail);
  }
  return t_detail;
}

// Returns an empty view for any code not listed; callers treat empty as "no text".
std::string_view MessageOf(DWORD code) {
  switch (code) {
    case ERROR_SUCCESS:
      return "The operation completed successfully.";
    case ERROR_FILE_NOT_FOUND:
      return "The file does not exist.";
    case ERROR_PATH_NOT_FOUND:
      return "The path does not exist.";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "Too many files are open.";
    case ERROR_ACCESS_DENIED:
      return "Access is refused.";
    case ERROR_INVALID_HANDLE:
      return "The handle is not valid.";
    case ERROR_NOT_ENOUGH_MEMORY:
      return "There is not enough memory.";
    case ERROR_NOT_SAME_DEVICE:
      return "The file cannot be moved to another device.";
    case ERROR_NO_MORE_FILES:
      return "There are no more files.";
    case ERROR_WRITE_PROTECT:
      return "The medium is write-protected.";
    case ERROR_GEN_FAILURE:
      return "The device does not work.";
    case ERROR_SHARING_VIOLATION:
      return "The file is in use by another process.";
    case ERROR_NOT_SUPPORTED:
      return "The request is not supported.";
    case ERROR_FILE_EXISTS:
      return "The file already exists.";
    case ERROR_INVALID_PARAMETER:
      return "A parameter is not valid.";
    case ERROR_DISK_FULL:
      return "The disk is full.";
    case ERROR_INSUFFICIENT_BUFFER:
      return "The buffer is too small for the data.";
    case ERROR_MOD_NOT_FOUND:
      return "The library was not found.";
    case ERROR_PROC_NOT_FOUND:
      return "The entry point was not found.";
    case ERROR_DIR_NOT_EMPTY:
      return "The folder is not empty.";
    case ERROR_BAD_PATHNAME:
      return "The path is not valid.";
    case ERROR_ALREADY_EXISTS:
      return "The object already exists.";
    case ERROR_BAD_EXE_FORMAT:
      return "The file is not a loadable library.";
    case ERROR_FILENAME_EXCED_RANGE:
      return "The file name is too long.";
    case ERROR_FILE_TOO_LARGE:
      return "The file is too large.";
    case ERROR_MORE_DATA:
      return "More data is available.";
    case ERROR_NO_MORE_ITEMS:
      return "There are no more items.";
    case ERROR_DIRECTORY:
      return "The folder name is not valid.";
    case ERROR_INVALID_FLAGS:
      return "The flags are not valid.";
    case ERROR_BADDB:
      return "The registry file is corrupt.";
    case ERROR_CANTWRITE:
      return "The registry file cannot be written.";
    case ERROR_KEY_DELETED:
      return "The registry key has been deleted.";
    case ERROR_NO_UNICODE_TRANSLATION:
      return "The text holds a character that the code page cannot hold.";
    case ERROR_IO_DEVICE:
      return "An input or output error occurred.";
    case ERROR_CANCELLED:
      return "The operation was cancelled by the user.";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "The file name cannot be resolved.";
    // COM's results (platform/comtypes.h).
    case static_cast<DWORD>(E_NOTIMPL):
      return "Not implemented.";
    case static_cast<DWORD>(E_NOINTERFACE):
      return "No such interface supported.";
    case static_cast<DWORD>(E_POINTER):
      return "Invalid pointer.";
    case static_cast<DWORD>(E_FAIL):
      return "Unspecified error.";
    case static_cast<DWORD>(E_UNEXPECTED):
      return "Unexpected failure.";
    case static_cast<DWORD>(CLASS_E_NOAGGREGATION):
      return "Class does not support aggregation.";
    case static_cast<DWORD>(CLASS_E_CLASSNOTAVAILABLE):
      return "The class factory cannot supply the requested class.";
    case static_cast<DWORD>(REGDB_E_CLASSNOTREG):
      return "Class not registered.";
    case static_cast<DWORD>(MK_E_UNAVAILABLE):
      return "Operation unavailable.";
    case static_cast<DWORD>(CO_E_NOTINITIALIZED):
      return "CoInitialize has not been called.";
    case static_cast<DWORD>(CO_E_CLASSSTRING):
      return "Invalid class string.";
    case static_cast<DWORD>(CO_E_ERRORINDLL):
      return "The server library has no class object entry.";
    case static_cast<DWORD>(DISP_E_UNKNOWNINTERFACE):
      return "Unknown interface.";
    case static_cast<DWORD>(DISP_E_MEMBERNOTFOUND):
      return "Member not found.";
    case static_cast<DWORD>(DISP_E_PARAMNOTFOUND):
      return "Parameter not found.";
    case static_cast<DWORD>(DISP_E_TYPEMISMATCH):
      return "Type mismatch.";
    case static_cast<DWORD>(DISP_E_UNKNOWNNAME):
      return "Unknown name.";
    case static_cast<DWORD>(DISP_E_NONAMEDARGS):
      return "No named arguments.";
    case static_cast<DWORD>(DISP_E_BADVARTYPE):
      return "Bad variable type.";
    case static_cast<DWORD>(DISP_E_EXCEPTION):
      return "Exception occurred.";
    case static_cast<DWORD>(DISP_E_OVERFLOW):
      return "Out of present range.";
    case static_cast<DWORD>(DISP_E_BADINDEX):
      return "Invalid index.";
    case static_cast<DWORD>(DISP_E_ARRAYISLOCKED):
      return "Memory is locked.";
    case static_cast<DWORD>(DISP_E_BADPARAMCOUNT):
      return "Invalid number of parameters.";
    // Includes ERROR_MR_MID_NOT_FOUND, so FormatMessage's own failure has no text.
    default:
      return {};
  }
}

}  // namespace

DWORD GetLastError() { return t_code; }

// Clears the existing record without freeing it, so this form never allocates.
void SetLastError(DWORD code) {
  t_code = code;
  if (t_detail != nullptr) t_detail->clear();
}

void SetLastError(DWORD code, std::string detail) {
  t_code = code;
  // Without memory for the thread's record the detail is dropped; the code stands.
  if (std::string* record = ThreadDetail()) *record = std::move(detail);
}

// A reference into the thread's own record, which the thread's next SetLastError changes.
const std::string& GetLastErrorDetail() { return t_detail != nullptr ? *t_detail : kNoDetail; }

std::string SystemErrorText(DWORD code) {
  // A result that stands for a system error code has that code's text.
  if ((code & 0xFFFF0000) == 0x80070000) code &= 0xFFFF;
  std::string_view message = MessageOf(code);
  if (message.empty()) return {};
  std::string text(message);
  // The text ends in CR LF; FormatMessage counts these two bytes in its result.
  text += "\r\n";
  return text;
}

// 0 maps to ERROR_SUCCESS, and any errno not listed maps to ERROR_GEN_FAILURE. Every code this
// returns has a text in MessageOf.
DWORD ErrorFromErrno(int err) {
  switch (err) {
    case 0:
      return ERROR_SUCCESS;
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
      return ERROR_ACCESS_DENIED;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV:
      return ERROR_NOT_SAME_DEVICE;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case ENOTEMPTY:
      return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EFBIG:
      return ERROR_FILE_TOO_LARGE;
    case EIO:
      return ERROR_IO_DEVICE;
    case ELOOP:
      return ERROR_CANT_RESOLVE_FILENAME;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// For what "open", path "/tmp/x" and ENOENT, the code is ERROR_FILE_NOT_FOUND and the detail reads
// "open /tmp/x: The file does not exist.". An empty path leaves out the space: "open: ...".
void SetLastErrorFromErrno(std::string_view what, std::string_view path, int err) {
  const DWORD code = ErrorFromErrno(err);
  std::string detail(what);
  if (!path.empty()) {
    detail += ' ';
    detail += path;
  }
  detail += ": ";
  detail += MessageOf(code);
  SetLastError(code, std::move(detail));
}

// Only system texts exist. source and languageId are ignored, text is left untouched on failure,
// and the result is the text's length including its CR LF.
DWORD FormatMessage(DWORD flags, const void* /*source*/, DWORD messageId, DWORD /*languageId*/,
                    std::string& text) {
  if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER, "only system message texts are available");
    return 0;
  }
  std::string message = SystemErrorText(messageId);
  if (message.empty()) {
    SetLastError(ERROR_MR_MID_NOT_FOUND, "no system text for error " + std::to_string(messageId));
    return 0;
  }
  text = std::move(message);
  return static_cast<DWORD>(text.size());
}

}  // namespace platform
