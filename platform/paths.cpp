#include "platform/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/codepage.h"
#include "platform/internal/nativepaths.h"
#include "platform/lasterror.h"
#include "text/ascii.h"

namespace platform {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Equal but for the case of ASCII letters, byte by byte: in UTF-8 every byte of a character
// beyond ASCII is 0x80 or above, so such a character compares exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (ascii::ToLower(a[i]) != ascii::ToLower(b[i])) return false;
  }
  return true;
}

bool EndsWithDll(std::string_view path) {
  return path.size() >= 4 && EqualIgnoringCase(path.substr(path.size() - 4), ".dll");
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals name case-insensitively (the first in byte order),
// or empty.
std::string FindIgnoringCase(const std::string& folder, std::string_view name) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return {};
  std::string best;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view candidate(entry->d_name);
    if (!EqualIgnoringCase(candidate, name)) continue;
    if (best.empty() || candidate < best) best = std::string(candidate);
  }
  return best;
}

// The faults FailNextFileStep set, one errno value per step (0: none).
std::array<std::atomic<int>, 5>& FileFaults() {
  static std::array<std::atomic<int>, 5> faults{};
  return faults;
}

// True (with errno set) when a fault was set for the step; it fires once.
bool Faulted(FileStep step) {
  const int err = FileFaults()[static_cast<size_t>(step)].exchange(0);
  if (err == 0) return false;
  errno = err;
  return true;
}

int OpenFile(const std::string& path, int flags, mode_t mode) {
  if (Faulted(FileStep::kOpen)) return -1;
  return open(path.c_str(), flags, mode);
}

int SyncFile(int fd) { return Faulted(FileStep::kSync) ? -1 : fsync(fd); }

// Closes the descriptor whatever happens; -1 with errno when the close (or its fault) failed.
int CloseFile(int fd) {
  const int closed = close(fd);
  if (Faulted(FileStep::kClose)) return -1;
  return closed;
}

int RenameFile(const std::string& from, const std::string& to) {
  return Faulted(FileStep::kRename) ? -1 : rename(from.c_str(), to.c_str());
}

// The step that gives a new file its name, as RenameFile does for a replacement.
int LinkFile(const std::string& from, const std::string& to) {
  return Faulted(FileStep::kRename) ? -1 : link(from.c_str(), to.c_str());
}

bool WriteAll(int fd, std::string_view data) {
  if (Faulted(FileStep::kWrite)) return false;
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // no progress: report it rather than retry forever
      errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The start of the names of target's temporary files, beside it in its folder: ".", the start
// of its name and ".tmp-". Only the start of a long name is kept, so that a temporary name stays
// within the system's 255 bytes however long the target's own name is.
std::string TemporaryPrefix(const std::string& target) {
  constexpr size_t kKeptName = 200;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name =
      (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, kKeptName);
  return folder + "." + name + ".tmp-";
}

// A name for a temporary file beside target: the prefix, the process's id, "-" and a count; the
// exclusive create retries on a clash.
std::string TemporaryName(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return TemporaryPrefix(target) + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// True for what follows the prefix in a name TemporaryName gives: digits, "-", digits.
bool IsTemporaryTail(std::string_view tail) {
  const size_t dash = tail.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  return dash != std::string_view::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A temporary file being written is held under a lock on it, which ends with the process that
// holds it: one whose lock is free belongs to no writer any more (its process ended in the
// write), whatever its name says, on this host or another, and is removed when the file is next
// replaced. Takes the lock on a temporary file just made; false when the file cannot be used: a
// removal holds its lock (the file is removed here) or has removed it already.
bool HoldAsWritten(int fd, const std::string& temporary) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return true;  // a file system without locks: nothing removes it either
    unlink(temporary.c_str());
    return false;
  }
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(temporary.c_str(), &named) == 0 && SameFile(held, named);
}

// Removes the temporary file at path when no writer holds it.
void RemoveIfAbandoned(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat held, named;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
      lstat(path.c_str(), &named) == 0 && SameFile(held, named)) {
    unlink(path.c_str());
  }
  close(fd);
}

// Removes target's temporary files that no writer holds (own, the caller's, aside).
void RemoveAbandonedTemporaries(const std::string& target, const std::string& own) {
  const std::string prefix = TemporaryPrefix(target);
  const size_t slash = prefix.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : prefix.substr(0, slash + 1);
  const std::string_view start = std::string_view(prefix).substr(folder.size());
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.empty() ? "." : folder.c_str()), closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name(entry->d_name);
    if (name.substr(0, start.size()) != start || !IsTemporaryTail(name.substr(start.size()))) continue;
    const std::string path = folder + std::string(name);
    if (path != own) RemoveIfAbandoned(path);
  }
}

// A descriptor of its own that keeps a temporary file's lock until the file has its name or is
// gone, as the writer's descriptor is closed before the rename.
class HeldLock {
 public:
  explicit HeldLock(int fd) : fd_(dup(fd)) {}
  ~HeldLock() {
    if (fd_ >= 0) close(fd_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  int fd_;
};

void SyncFolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the rename is already visible
  close(fd);
}

// The native path of a path text with its separators, code page and final ".dll" mapped, no
// component looked up. False with the last error set when the text cannot be a name.
bool MappedPath(std::string_view path, std::string& native) {
  if (!CheckPathText(path)) return false;
  std::string text(path);
  for (size_t i = 0; i < text.size();) {
    const size_t length = SystemCharLength(text, i);
    if (length == 1 && text[i] == '\\') text[i] = '/';
    i += length;
  }
  std::string utf8;
  if (IsAscii(text)) {
    utf8 = std::move(text);
  } else if (!ConvertCodePage(text, GetACP(), kCodePageUtf8, utf8)) {
    return Refuse(ERROR_NO_UNICODE_TRANSLATION, "the path \"" + std::string(path) +
                                                    "\" holds bytes that are no character of code page " +
                                                    std::to_string(GetACP()));
  }
  if (EndsWithDll(utf8)) utf8.replace(utf8.size() - 4, 4, ".so");
  native = std::move(utf8);
  return true;
}

// The native path with each component that does not exist under its exact name taken from its
// folder in another letter case.
std::string Resolved(std::string text) {
  // A path that exists as it stands needs no component resolved (every folder on the way
  // exists under its exact name then): one look-up, for the files written line by line.
  if (Exists(text)) return text;

  // Resolve the components one by one, keeping the separators as they stand.
  std::string resolved;
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '/') {
      resolved += '/';
      ++pos;
      continue;
    }
    size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view component(text.data() + pos, end - pos);
    const std::string candidate = resolved + std::string(component);
    if (component == "." || component == ".." || Exists(candidate)) {
      resolved = candidate;
      pos = end;
      continue;
    }
    const std::string match = FindIgnoringCase(resolved, component);
    if (match.empty()) {
      resolved += text.substr(pos);  // nothing further exists: keep the rest as given
      break;
    }
    resolved += match;
    pos = end;
  }
  return resolved;
}

}  // namespace

bool NativePath(std::string_view path, std::string& native) {
  std::string mapped;
  if (!MappedPath(path, mapped)) return false;
  native = Resolved(std::move(mapped));
  return true;
}

std::string NativePath(std::string_view path) {
  std::string native;
  NativePath(path, native);
  return native;
}

bool PathText(std::string_view native, std::string& text) {
  if (IsAscii(native)) {
    text.assign(native);
    return true;
  }
  std::string converted;
  if (!ConvertCodePage(native, kCodePageUtf8, GetACP(), converted)) {
    return Refuse(ERROR_NO_UNICODE_TRANSLATION, "the name \"" + std::string(native) +
                                                    "\" holds characters that code page " +
                                                    std::to_string(GetACP()) + " cannot hold");
  }
  text = std::move(converted);
  return true;
}

std::string ShownPath(std::string_view native) {
  if (IsAscii(native)) return std::string(native);
  const int err = errno;
  const DWORD error = GetLastError();
  std::string detail = GetLastErrorDetail();
  std::string text;
  if (!PathText(native, text)) text.assign(native);
  SetLastError(error, std::move(detail));
  errno = err;
  return text;
}

bool CheckPathText(std::string_view path) {
  const size_t nul = path.find('\0');
  if (nul == std::string_view::npos) return true;
  return Refuse(ERROR_BAD_PATHNAME,
                "the path \"" + std::string(path.substr(0, nul)) + "\" is followed by a NUL byte");
}

size_t LastPathSeparator(std::string_view path) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < path.size();) {
    const size_t length = SystemCharLength(path, i);
    if (length == 1 && (path[i] == '\\' || path[i] == '/')) found = i;
    i += length;
  }
  return found;
}

bool ReadWholeFile(std::string_view path, std::string& out, size_t maxSize) {
  std::string native;
  return NativePath(path, native) && ReadNativeFile(native, out, maxSize);
}

bool ReadNativeFile(const std::string& native, std::string& out, size_t maxSize) {
  // Non-blocking, so that a FIFO cannot hang the open; regular files ignore the flag.
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return FailErrno("cannot open", ShownPath(native), errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return FailErrno("cannot read", ShownPath(native), err);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return Refuse(ERROR_ACCESS_DENIED, "cannot read " + ShownPath(native) + ": it is not a regular file");
  }
  auto tooLarge = [&] {
    close(fd);
    return Refuse(ERROR_FILE_TOO_LARGE, "cannot read " + ShownPath(native) + ": it is larger than " +
                                            std::to_string(maxSize) + " bytes");
  };
  if (static_cast<uintmax_t>(st.st_size) > maxSize) return tooLarge();
  std::string data;
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (true) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      close(fd);
      return FailErrno("cannot read", ShownPath(native), err);
    }
    if (static_cast<size_t>(got) > maxSize - data.size()) return tooLarge();  // it grew meanwhile
    data.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  out = std::move(data);
  return true;
}

namespace {

// Writes into a new temporary file beside target what write writes (false, with errno set, when
// that fails), made with the permissions mode (set exactly with exactMode, else as the umask
// narrows them) before any data goes in, flushed to disk and closed; its lock stays in held until the caller has given it its name. The temporary
// files that writers which ended left beside target go first. False, with the last error set
// and the temporary file removed, when a step fails.
bool WriteTemporary(const std::string& target, const std::function<bool(int fd)>& write, mode_t mode, bool exactMode,
                    std::string& temporary, std::optional<HeldLock>& held) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = TemporaryName(target);
    fd = OpenFile(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd < 0 && errno != EEXIST)
      return FailErrno("cannot create a temporary file for", ShownPath(target), errno);
    if (fd >= 0 && !HoldAsWritten(fd, temporary)) {
      close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return FailErrno("cannot create a temporary file for", ShownPath(target), EEXIST);
  held.emplace(fd);
  RemoveAbandonedTemporaries(target, temporary);

  int err = 0;
  if (exactMode && fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && !write(fd)) err = errno;
  if (err == 0 && SyncFile(fd) != 0) err = errno;
  if (CloseFile(fd) != 0 && err == 0) err = errno;
  if (err == 0) return true;
  unlink(temporary.c_str());
  return FailErrno("cannot write", ShownPath(target), err);
}

// ReplaceNativeFile, with the new contents written by write.
bool ReplaceNativeFileWith(std::string target, AtLink atLink, const std::function<bool(int fd)>& write) {
  if (target.empty()) {
    return Refuse(ERROR_BAD_PATHNAME, "cannot write a file without a name");
  }
  struct stat st;
  bool exists = lstat(target.c_str(), &st) == 0;
  if (exists && S_ISLNK(st.st_mode) && atLink == AtLink::kRefuse) {
    return Refuse(ERROR_ACCESS_DENIED, "cannot replace " + ShownPath(target) + ": it is a symbolic link");
  }
  if (exists && S_ISLNK(st.st_mode)) {
    // Replace the file the link points to, not the link.
    std::unique_ptr<char, void (*)(void*)> real(realpath(target.c_str(), nullptr), std::free);
    if (real) target = real.get();
    exists = stat(target.c_str(), &st) == 0;
  }
  if (exists && !S_ISREG(st.st_mode)) {
    return Refuse(ERROR_ACCESS_DENIED, "cannot replace " + ShownPath(target) + ": it is not a regular file");
  }

  // The temporary file has the old file's permissions before any data goes in (created with
  // them, which the umask may narrow, then set exactly).
  std::string temporary;
  std::optional<HeldLock> held;
  if (!WriteTemporary(target, write, exists ? st.st_mode & 07777 : 0666, exists, temporary, held)) return false;
  if (RenameFile(temporary, target) != 0) {
    const int err = errno;
    unlink(temporary.c_str());
    return FailErrno("cannot write", ShownPath(target), err);
  }
  SyncFolderOf(target);
  return true;
}

// The writer of data, whole.
std::function<bool(int fd)> WriterOf(std::string_view data) {
  return [data](int fd) { return WriteAll(fd, data); };
}

}  // namespace

bool ReplaceWholeFile(std::string_view path, std::string_view data, AtLink atLink) {
  std::string native;
  return NativePath(path, native) && ReplaceNativeFile(std::move(native), data, atLink);
}

bool ReplaceNativeFile(std::string target, std::string_view data, AtLink atLink) {
  return ReplaceNativeFileWith(std::move(target), atLink, WriterOf(data));
}

bool CreateNativeFile(const std::string& target, std::string_view data, unsigned permissions) {
  if (!CheckPathText(target)) return false;
  if (target.empty()) return Refuse(ERROR_BAD_PATHNAME, "cannot write a file without a name");
  struct stat st;
  const auto taken = [&] {
    return Refuse(ERROR_FILE_EXISTS, "cannot create " + ShownPath(target) + ": the name is taken");
  };
  if (lstat(target.c_str(), &st) == 0) return taken();
  std::string temporary;
  std::optional<HeldLock> held;
  if (!WriteTemporary(target, WriterOf(data), permissions & 0777, false, temporary, held)) return false;
  // A second name, given only where none is: the file appears whole or not at all.
  const int linked = LinkFile(temporary, target);
  const int err = errno;
  unlink(temporary.c_str());
  if (linked != 0) return err == EEXIST ? taken() : FailErrno("cannot write", ShownPath(target), err);
  SyncFolderOf(target);
  return true;
}

namespace {

// Opens the file at native with flags, never through a symbolic link at its last component and
// never waiting for a pipe's other end or a device; -1 with errno set when it does not open.
int OpenWithoutWaiting(const std::string& native, int flags, mode_t mode) {
  return OpenFile(native, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
}

// The descriptor of OpenWithoutWaiting kept when it holds a regular file (whose size goes to
// size when asked for; the flag against waiting stays, as regular files ignore it); otherwise
// closed, -1 and the last error set. A descriptor of -1 (the open failed, errno telling why) only
// sets the last error.
int KeepRegularFile(int fd, const std::string& native, uint64_t* size = nullptr) {
  if (fd < 0) {
    if (errno == ELOOP)
      return Refuse(ERROR_ACCESS_DENIED, "cannot open " + ShownPath(native) + ": it is a symbolic link", -1);
    return FailErrno("cannot open", ShownPath(native), errno, -1);
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return FailErrno("cannot open", ShownPath(native), err, -1);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    return Refuse(ERROR_ACCESS_DENIED, "cannot open " + ShownPath(native) + ": it is not a regular file", -1);
  }
  if (size != nullptr) *size = static_cast<uint64_t>(st.st_size);
  return fd;
}

}  // namespace

PartReader::PartReader(std::string_view path) {
  if (!NativePath(path, native_)) return;
  fd_ = KeepRegularFile(OpenWithoutWaiting(native_, O_RDONLY, 0), native_, &size_);
}

PartReader::~PartReader() {
  if (fd_ >= 0) close(fd_);
}

bool PartReader::ReadAt(uint64_t offset, size_t length, std::string& out) const {
  if (fd_ < 0) return Refuse(ERROR_INVALID_HANDLE, "cannot read " + ShownPath(native_) + ": it is not open");
  // Read into out's own room, so that a reader of many parts through one string allocates once.
  out.resize(length);
  size_t got = 0;
  while (got < length) {
    const ssize_t n = pread(fd_, out.data() + got, length - got, static_cast<off_t>(offset + got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      out.clear();
      return FailErrno("cannot read", ShownPath(native_), err);
    }
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

bool ReplaceWholeFileWithPart(std::string_view path, const PartReader& source, uint64_t offset, AtLink atLink) {
  std::string native;
  if (!NativePath(path, native)) return false;
  return ReplaceNativeFileWith(std::move(native), atLink, [&source, offset](int fd) {
    constexpr uint64_t kPiece = uint64_t{1} << 20;
    std::string piece;
    for (uint64_t at = offset; at < source.Size(); at += piece.size()) {
      if (!source.ReadAt(at, static_cast<size_t>(std::min(kPiece, source.Size() - at)), piece)) {
        errno = EIO;
        return false;
      }
      if (piece.empty()) break;  // the file ends sooner than it did
      if (!WriteAll(fd, piece)) return false;
    }
    return true;
  });
}

AppendFile::AppendFile(std::string_view path) {
  if (!MappedPath(path, native_)) return;
  // A file that exists as the path names it opens at once; otherwise the path is resolved.
  int fd = OpenWithoutWaiting(native_, O_WRONLY | O_APPEND, 0666);
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
    native_ = Resolved(native_);
    fd = OpenWithoutWaiting(native_, O_WRONLY | O_CREAT | O_APPEND, 0666);
  }
  fd_ = KeepRegularFile(fd, native_);
}

AppendFile::~AppendFile() { Close(); }

bool AppendFile::Size(uint64_t& size) const {
  if (fd_ < 0)
    return Refuse(ERROR_INVALID_HANDLE, "cannot read the size of " + ShownPath(native_) + ": it is not open");
  // The end of the file, where the next append goes: cheaper than a stat, and the file's
  // position does not matter to a file opened for appending.
  const off_t end = lseek(fd_, 0, SEEK_END);
  if (end < 0) return FailErrno("cannot read the size of", ShownPath(native_), errno);
  size = static_cast<uint64_t>(end);
  return true;
}

namespace {

// Writes data at the end of the file, which is end (-1: unknown), under the lock held; a write
// that fails part-way is taken back by cutting the file to end.
bool WriteAtEnd(int fd, const std::string& native, std::string_view data, int64_t end) {
  if (WriteAll(fd, data)) return true;
  const int err = errno;
  const bool takenBack = end >= 0 && ftruncate(fd, static_cast<off_t>(end)) == 0;
  return FailErrno(takenBack ? "cannot append to" : "cannot append whole (a part stays at the end of)",
                   ShownPath(native), err);
}

}  // namespace

bool AppendFile::Append(std::string_view data) {
  if (fd_ < 0)
    return Refuse(ERROR_INVALID_HANDLE, "cannot append to " + ShownPath(native_) + ": it is not open");
  // Under the lock no other appender moves the end, so the data starts at the end seen here
  // and a write that fails part-way is taken back by cutting the file there.
  if (!Lock()) return false;
  const off_t end = lseek(fd_, 0, SEEK_END);
  const bool written = WriteAtEnd(fd_, native_, data, end);
  Unlock();
  return written;
}

bool AppendFile::AppendLocked(std::string_view data, uint64_t end) {
  if (fd_ < 0)
    return Refuse(ERROR_INVALID_HANDLE, "cannot append to " + ShownPath(native_) + ": it is not open");
  return WriteAtEnd(fd_, native_, data, static_cast<int64_t>(end));
}

bool AppendFile::Lock(DWORD milliseconds) {
  if (fd_ < 0) return Refuse(ERROR_INVALID_HANDLE, "cannot lock " + ShownPath(native_) + ": it is not open");
  return LockExclusive(fd_, ShownPath(native_), milliseconds);
}

void AppendFile::Unlock() {
  if (fd_ >= 0) flock(fd_, LOCK_UN);
}

bool AppendFile::StillNamed(uint64_t& size, bool lookAtPath) {
  if (fd_ < 0) return false;
  struct stat st;
  if (fstat(fd_, &st) != 0 || st.st_nlink == 0) return false;
  if (!identified_) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
    oneName_ = st.st_nlink == 1;
    identified_ = true;
  }
  // A file of one name that still has it is the path's file unless it was renamed away, which
  // only the path shows; a file that has or had several names keeps one after a rename over the
  // path.
  if (lookAtPath || !oneName_ || st.st_nlink != 1) {
    struct stat named;
    if (stat(native_.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_) return false;
  }
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

bool AppendFile::Close() {
  if (fd_ < 0) return true;
  const int closed = CloseFile(fd_);
  fd_ = -1;
  if (closed != 0) return FailErrno("cannot append to", ShownPath(native_), errno);
  return true;
}

bool AppendToFile(std::string_view path, std::string_view data) {
  AppendFile file(path);
  return file.IsOpen() && file.Append(data) && file.Close();
}

void FailNextFileStep(FileStep step, int err) { FileFaults()[static_cast<size_t>(step)].store(err); }

bool CreateEmptyFile(std::string_view path) {
  std::string native;
  if (!NativePath(path, native)) return false;
  const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return FailErrno("cannot create", ShownPath(native), errno);
  close(fd);
  return true;
}

}  // namespace platform
