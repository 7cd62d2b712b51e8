// Paths at the file-system boundary, and the whole-file read and replace that every unit
// which reads or rewrites a file shares.
//
// The library's path texts keep the form their callers build ("bin\QVCom.dll": backslashes,
// any letter case, ".dll" names) and are texts in the ANSI code page, like every text of the
// library. The file system's names are UTF-8. Only here, just before the file system is asked,
// does a path text become a native path; and a name the system gives back (a folder's entries,
// the current folder, the home and documents folders, a loaded library's file) becomes a path
// text again. Both ways convert through Unicode, as the code pages' conversions do; a name that
// the other side cannot hold is refused (ERROR_NO_UNICODE_TRANSLATION), never written or
// handed back mangled. A name of ASCII bytes alone is the same on both sides and is taken as it
// stands. Each function below takes a path text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/filelock.h"
#include "platform/wintypes.h"

namespace platform {

// The native path of a path text, into native:
// - every '\' that is a character of its own becomes '/' (in the double-byte code pages 936
//   and 950 the byte 0x5C after a lead byte is the trail of a character and stays);
// - the text is converted from the ANSI code page to UTF-8;
// - a final ".dll" (any letter case) becomes ".so", the built library of the same name;
// - each component that does not exist under its exact name is taken from its folder
//   case-insensitively (ASCII letters; the first match in byte order when several match).
//   After the first component that exists in no letter case the rest stays as given.
// False, native untouched and the last error set, for a text holding a NUL byte
// (ERROR_BAD_PATHNAME) or bytes that are no character of the code page
// (ERROR_NO_UNICODE_TRANSLATION).
QV_SYSTEM_API bool NativePath(std::string_view path, std::string& native);
// The same, for callers that hand the result on to the system at once: empty when it fails.
QV_SYSTEM_API std::string NativePath(std::string_view path);

// The path text of a native path the system gave, into text: converted from UTF-8 to the ANSI
// code page. False, text untouched, with ERROR_NO_UNICODE_TRANSLATION when the code page cannot
// hold the name.
QV_SYSTEM_API bool PathText(std::string_view native, std::string& text);

// True when the path text can reach the file system whole. A NUL byte inside it would end the
// name there for the system: false then, with ERROR_BAD_PATHNAME. The functions below that take
// a path check it; callers that hand a path to a call taking a C string check it first.
QV_SYSTEM_API bool CheckPathText(std::string_view path);

// Position of the last '\' or '/' that is a character of its own in the ANSI code page (never
// the trail byte of a double-byte character), or npos.
QV_SYSTEM_API size_t LastPathSeparator(std::string_view path);

// Reads the whole regular file into out. On failure (missing, unreadable, a folder or another
// file that is not a regular file, or a file of more than maxSize bytes: ERROR_FILE_TOO_LARGE)
// the result is false, out is untouched and the last error names the file and the reason.
QV_SYSTEM_API bool ReadWholeFile(std::string_view path, std::string& out, size_t maxSize = SIZE_MAX);

// The most that the readers of the installation's own small files read whole (the settings file,
// the encrypted reference files, a card's files, the scripted bank's files): a far larger file
// at one of their places (a sparse file of gigabytes costs nothing on disk) is refused at once
// with ERROR_FILE_TOO_LARGE instead of being read into memory.
inline constexpr size_t kMaxInstallationFileSize = size_t{64} << 20;

// What ReplaceWholeFile does with a symbolic link at the path: replaces the file the link points
// to, or refuses it (ERROR_ACCESS_DENIED), for a file the system keeps for itself (the log).
enum class AtLink { kFollow, kRefuse };

// Replaces the file's contents with data, atomically: the data goes to a temporary file in
// the same folder, which is flushed to disk and renamed over the file (an existing file keeps
// its permissions, which the temporary file has before any data is written, so a private
// file's new content is never readable by others; a symbolic link is followed or refused as
// atLink says, and with kRefuse a link put there meanwhile is renamed over, never written
// through). On failure the result is false, the last error names the file and the reason, the
// temporary file is removed and the old file is left whole. A folder or another file that is
// not a regular file is never replaced, and a missing folder is not created.
// The temporary file (".<name>.tmp-<process>-<count>") is locked while it is written; one whose
// lock is free was left by a writer whose process ended in the write, and goes at the file's next
// replacement.
QV_SYSTEM_API bool ReplaceWholeFile(std::string_view path, std::string_view data,
                                    AtLink atLink = AtLink::kFollow);

// ReadWholeFile and ReplaceWholeFile of a native path: a name the system gave (the environment,
// a folder listing of the file system's own, the registry file, a stand-in's or a tool's own
// files), used as it stands: no separator, code page or letter case is mapped.
QV_SYSTEM_API bool ReadNativeFile(const std::string& native, std::string& out, size_t maxSize = SIZE_MAX);
QV_SYSTEM_API bool ReplaceNativeFile(std::string native, std::string_view data,
                                     AtLink atLink = AtLink::kFollow);

// Writes a new file whole at a native path: the data goes to a temporary file beside it, as
// ReplaceWholeFile's does, which then gets the file's name only where no file has it, so the file
// appears whole or not at all. The file has the permissions given, as the umask narrows them.
// False with the last error set when it cannot be written (the temporary file removed) or when
// the name is taken (ERROR_FILE_EXISTS, also when another writer took it meanwhile).
QV_SYSTEM_API bool CreateNativeFile(const std::string& native, std::string_view data, unsigned permissions = 0666);

// A regular file read in parts, for a reader that needs only some of a large file (the log's cut
// reads its tail). Opened as AppendFile opens: never through a symbolic link at the path, and
// never waiting for a pipe or device, which are refused (ERROR_ACCESS_DENIED). Failures set the
// last error; the destructor closes.
class QV_SYSTEM_API PartReader {
 public:
  explicit PartReader(std::string_view path);
  ~PartReader();
  PartReader(const PartReader&) = delete;
  PartReader& operator=(const PartReader&) = delete;

  // False when the file could not be opened.
  bool IsOpen() const { return fd_ >= 0; }
  // The file's size when it was opened.
  uint64_t Size() const { return size_; }
  // The bytes from offset on, length of them or fewer where the file ends, into out (in the room
  // out already has, when it is enough). False with the last error set, and out empty, when the
  // read fails.
  bool ReadAt(uint64_t offset, size_t length, std::string& out) const;

 private:
  std::string native_;
  int fd_ = -1;
  uint64_t size_ = 0;
};

// Replaces the file's contents, as ReplaceWholeFile does, with the bytes of source from offset to
// the size it had when it was opened, copied a piece at a time: for a part of a large file that
// is kept (the log's cut), which is never held in memory whole.
QV_SYSTEM_API bool ReplaceWholeFileWithPart(std::string_view path, const PartReader& source, uint64_t offset,
                                            AtLink atLink = AtLink::kFollow);

// A file opened for appending, created when missing (its folder must exist), for writers that
// look at the file's size before they append (the log). A path that names an existing file as it
// stands opens in one step; otherwise it is resolved as NativePath resolves it. Only a regular
// file opens: a symbolic link at the path is never followed and a pipe, device or folder there is
// refused at once, never waited for (ERROR_ACCESS_DENIED, or the system's error). Failures set
// the last error; the destructor closes.
class QV_SYSTEM_API AppendFile {
 public:
  // A path text holding a NUL byte opens nothing (ERROR_BAD_PATHNAME).
  explicit AppendFile(std::string_view path);
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // False when the file could not be opened.
  bool IsOpen() const { return fd_ >= 0; }
  // The file's size now.
  bool Size(uint64_t& size) const;
  // Writes data at the end of the file, in one write where the system allows it and under a
  // lock on the file, so that lines appended by several threads or processes do not interleave
  // (nothing is written when the lock is not had: see Lock).
  // The data goes in whole or not at all: when a write fails part-way (a full disk), the file
  // is cut back to its old size.
  bool Append(std::string_view data);
  // Closes the file; false when the close reports a failure. Closing a closed file is true.
  bool Close();

  // For a writer that holds the file's lock over several steps (the log: the size check, a cut
  // and the append). Lock waits for the lock on the file, the same one Append takes, so that
  // other processes and other opens of the file wait too, but no longer than milliseconds
  // (platform/filelock.h: false when another holder kept it all that time); Unlock gives it back
  // (so does Close).
  bool Lock(DWORD milliseconds = FileLockWait());
  void Unlock();
  // True when the file's path still names this file; size receives the file's size then. A
  // file renamed over or removed (its last name gone) is seen at once from the open file; with
  // lookAtPath set, or when the file has or had more than one name, the path is looked up as
  // well, which also sees the file renamed away.
  bool StillNamed(uint64_t& size, bool lookAtPath);
  // Append for a caller that holds the lock and knows the file's size, end: one write, and a
  // write that fails part-way is taken back by cutting the file to end.
  bool AppendLocked(std::string_view data, uint64_t end);

 private:
  std::string native_;
  int fd_ = -1;
  // The file's identity, taken on the first StillNamed.
  bool identified_ = false;
  uint64_t device_ = 0;
  uint64_t inode_ = 0;
  bool oneName_ = false;
};

// Appends data at the end of the file through an AppendFile: false with the last error set when
// the file cannot be opened, written or closed.
QV_SYSTEM_API bool AppendToFile(std::string_view path, std::string_view data);

// Test seam of the file-writing funnel (ReplaceWholeFile, CreateNativeFile, AppendFile,
// AppendToFile), like SetClock: the next time the step runs, on any thread, it fails with err (an
// errno value), once; the system call itself is not made, except that a failing close still
// closes. An err of 0 takes back a fault that has not fired. kRename is the step that gives the
// written file its name. tests/support/filefault.h holds it for a scope.
enum class FileStep { kOpen, kWrite, kSync, kClose, kRename };
QV_SYSTEM_API void FailNextFileStep(FileStep step, int err);

// Creates an empty file where none exists. False when a file (or anything else) already has the
// name, so an existing file that could not be read is never created over, or when it cannot be
// made; the last error says why.
QV_SYSTEM_API bool CreateEmptyFile(std::string_view path);

}  // namespace platform
