/*
 * Carries out Windows-style file and folder calls on a POSIX file system. Each call converts its
 * path to a native path and reports failures as Windows error codes in the last error. Attributes
 * come from stat modes: a symbolic link counts as a reparse point, a missing owner write bit as
 * read-only, and a leading dot as hidden. A search is done all at once: FindFirstFile lists the
 * folder, filters it by a wildcard mask and sorts the matches into a FileSearch handle, which
 * FindNextFile walks and FindClose closes. RemoveTree empties a folder with an iterative walk that
 * holds one folder open at a time and checks each step back up by device and inode.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/codepage.h"
#include "platform/internal/nativepaths.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "text/ascii.h"

namespace platform {

namespace {

// Returns the text after the last '/'. A path without '/' is its own name, and a trailing slash
// gives an empty name.
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// link is the lstat of path. A link is reported as a reparse point, and also as a folder when stat
// through it finds one. Read-only is judged only for entries that are neither links nor folders,
// and only by the owner's write bit. When no bit is set the result is FILE_ATTRIBUTE_NORMAL.
DWORD AttributesOf(const struct stat& link, const std::string& path, const std::string& name) {
  DWORD attributes = 0;
  if (S_ISLNK(link.st_mode)) {
    attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    struct stat target;
    if (stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISDIR(link.st_mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else if ((link.st_mode & S_IWUSR) == 0) {
    attributes |= FILE_ATTRIBUTE_READONLY;
  }
  // A leading dot marks the entry hidden, except for the "." and ".." entries themselves.
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

// Matches a name against a mask of '*' and '?', ignoring the case of ASCII letters. Both are
// walked by characters: '?' stands for one character and a double-byte character matches only
// itself (its trail byte may be a letter).
bool Matches(std::string_view mask, std::string_view name) {
  // These masks match every name, names without a dot included, so they skip the walk.
  if (mask == "*.*" || mask == "*") return true;
  size_t m = 0;
  size_t n = 0;
  // starMask is the last '*' seen and starName the name position that star currently matches up
  // to. On a mismatch the star takes one more character and matching resumes after it. Example,
  // "a*c" against "abcc": the first 'c' fails on 'b' and the star takes 'b'; 'c' then matches the
  // first 'c'; the name's last 'c' is left over, so the star takes one more and 'c' matches the
  // last 'c'.
  size_t starMask = std::string_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    const size_t nameLength = SystemCharLength(name, n);
    if (m < mask.size()) {
      const size_t maskLength = SystemCharLength(mask, m);
      if (maskLength == 1 && mask[m] == '*') {
        starMask = m++;
        starName = n;
        continue;
      }
      // A two-byte character compares byte for byte; a single byte compares with ASCII case
      // folded, so 'A' matches 'a'.
      const bool same =
          maskLength == nameLength && (maskLength == 2 ? mask.compare(m, 2, name.substr(n, 2)) == 0
                                                       : ascii::ToLower(mask[m]) == ascii::ToLower(name[n]));
      const bool anyOne = maskLength == 1 && mask[m] == '?';
      if (same || anyOne) {
        m += maskLength;
        n += nameLength;
        continue;
      }
    }
    // With no earlier star there is nothing to backtrack to. A mismatch fails, and so does a name
    // longer than the mask.
    if (starMask == std::string_view::npos) return false;
    m = starMask + 1;
    starName += SystemCharLength(name, starName);
    n = starName;
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  // Stars left at the end of the mask (skipped above) match an empty rest, so "abc*" matches
  // "abc".
  return m == mask.size();
}

// The result for one entry of a search; size is 0 for anything but a regular file.
struct Entry {
  std::string name;
  DWORD attributes;
  uint64_t size;
};

// The sorted snapshot behind a search handle. Next hands the entries out in order and returns
// false once all of them are used.
class FileSearch : public detail::HandleObject {
 public:
  explicit FileSearch(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  bool Next(WIN32_FIND_DATA* data) {
    if (next_ >= entries_.size()) return false;
    const Entry& entry = entries_[next_++];
    data->dwFileAttributes = entry.attributes;
    data->nFileSizeHigh = static_cast<DWORD>(entry.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(entry.size);
    // Copies the terminating zero too; FindFirstFile keeps only names shorter than MAX_PATH bytes.
    std::memcpy(data->cFileName, entry.name.c_str(), entry.name.size() + 1);
    return true;
  }

 private:
  std::vector<Entry> entries_;
  size_t next_ = 0;
};

// stat follows links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs ("$HOME/..." or an absolute path), or empty.
std::string DocumentsFromUserDirs(const std::string& home) {
  // XDG_CONFIG_HOME is used only when it is absolute; otherwise the file is looked for under
  // $HOME/.config.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string file =
      (config != nullptr && config[0] == '/' ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  std::string text;
  if (!ReadNativeFile(file, text)) return {};
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Only a line that begins exactly with the key counts. The first such line decides, and its
    // value ends at the next quote. With home /home/u, XDG_DOCUMENTS_DIR="$HOME/Docs" gives
    // /home/u/Docs.
    if (line.compare(0, key.size(), key) != 0) continue;
    const size_t close = line.find('"', key.size());
    if (close == std::string::npos) return {};
    std::string value = line.substr(key.size(), close - key.size());
    if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
    // A value that is not absolute after "$HOME" is expanded counts as none.
    return !value.empty() && value[0] == '/' ? value : std::string();
  }
  return {};
}

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// The names in the open folder fd (which it leaves open), "." and ".." left out. False with
// errno set when the folder cannot be listed or its listing fails.
bool ListFolder(int fd, std::vector<std::string>& names) {
  // closedir closes the descriptor its DIR was made from, so the listing works on a duplicate and
  // fd stays open for the caller.
  const int copy = dup(fd);
  if (copy < 0) return false;
  DirPtr dir(fdopendir(copy));
  if (!dir) {
    const int err = errno;
    close(copy);
    errno = err;
    return false;
  }
  for (;;) {
    // errno is cleared before each readdir because a null return means both the end of the listing
    // and an error; only errno tells the two apart.
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  // errno is saved across closedir so the caller sees the listing's error, not one from closing.
  const int err = errno;
  dir.reset();
  errno = err;
  return err == 0;
}

// Opens the sub-folder name of parent, never through a symbolic link, and opens it up first
// when its owner may not list or change it; -1 when it cannot be opened.
int OpenSubfolder(int parent, const char* name) {
  // O_NOFOLLOW keeps the walk from ever entering a symbolic link.
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = openat(parent, name, flags);
  if (fd < 0 && errno == EACCES) {
    // A folder its owner may not list: open it up first (fails for a link, which is not a folder).
    struct stat st;
    // The existing permission bits are kept and the owner's read, write and search bits are added,
    // so mode 0500 becomes 0700.
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        fchmodat(parent, name, (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW) == 0) {
      fd = openat(parent, name, flags);
    }
  }
  if (fd < 0) return -1;
  struct stat st;
  // A folder that opened without full owner bits still gets them, because deleting its entries
  // needs write and search permission on it.
  if (fstat(fd, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
  return fd;
}

// A folder of the walk: its name in its parent, its identity, and its entries still to delete.
struct Level {
  // The folder's name in its parent, used to remove it once the walk comes back up.
  std::string name;
  // Device and inode, compared against what ".." opens when the walk climbs back to this folder.
  dev_t device = 0;
  ino_t inode = 0;
  std::vector<std::string> names;
  // Index of the next name in names to handle.
  size_t next = 0;
};

// Deletes every entry of the open folder fd (which it takes over), depth first with a stack of
// its own, so that the depth of the tree costs memory, not call stack. Only the folder being
// emptied is open: the walk goes down through openat without following links and comes back
// up through "..", which must lead to the folder it came from (a tree moved meanwhile stops
// the walk). False with errno set when fd cannot be listed or the walk cannot come back up;
// single entries that cannot be deleted are left.
bool EmptyTree(int fd) {
  // levels[0] is the folder handed in; it has no name because this walk never removes it.
  std::vector<Level> levels(1);
  struct stat st;
  if (fstat(fd, &st) != 0 || !ListFolder(fd, levels[0].names)) {
    const int err = errno;
    close(fd);
    errno = err;
    return false;
  }
  levels[0].device = st.st_dev;
  levels[0].inode = st.st_ino;
  while (true) {
    Level& level = levels.back();
    if (level.next < level.names.size()) {
      const std::string& name = level.names[level.next++];
      // An entry that has gone since the listing is skipped.
      if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      if (!S_ISDIR(st.st_mode)) {
        unlinkat(fd, name.c_str(), 0);  // a link goes as a link
        continue;
      }
      // A sub-folder that cannot be opened is left, with everything below it.
      const int child = OpenSubfolder(fd, name.c_str());
      if (child < 0) continue;
      Level below{name, 0, 0, {}, 0};
      // A folder that opens but cannot be listed is given to rmdir, which removes it only if it is
      // already empty.
      if (fstat(child, &st) != 0 || !ListFolder(child, below.names)) {
        close(child);
        unlinkat(fd, name.c_str(), AT_REMOVEDIR);  // empty or not, it may go
        continue;
      }
      below.device = st.st_dev;
      below.inode = st.st_ino;
      close(fd);
      fd = child;
      levels.push_back(std::move(below));
      continue;
    }
    // The first level is finished: the walk is done, and fd is the folder handed in.
    if (levels.size() == 1) break;
    // name is moved out before pop_back destroys the level it belongs to.
    const std::string name = std::move(level.name);
    levels.pop_back();
    // ".." is opened relative to the current folder. If the tree was moved it leads elsewhere, the
    // device and inode no longer match, and the walk stops with ESTALE.
    const int parent = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    if (parent < 0 || fstat(parent, &st) != 0 || st.st_dev != levels.back().device ||
        st.st_ino != levels.back().inode) {
      if (parent >= 0) close(parent);
      errno = ESTALE;
      return false;
    }
    fd = parent;
    // The emptied child is removed from its parent; if that fails, it is left like any other
    // entry.
    unlinkat(fd, name.c_str(), AT_REMOVEDIR);
  }
  close(fd);
  return true;
}

}  // namespace

// Uses lstat, so a link is described itself; AttributesOf adds the folder bit when the link leads
// to a folder.
DWORD GetFileAttributes(const char* path) {
  std::string native;
  if (!NativePath(path == nullptr ? "" : path, native)) return INVALID_FILE_ATTRIBUTES;
  struct stat st;
  if (native.empty())
    return Refuse<DWORD>(ERROR_PATH_NOT_FOUND, "no file or folder name", INVALID_FILE_ATTRIBUTES);
  if (lstat(native.c_str(), &st) != 0) {
    return FailErrno<DWORD>("no file or folder", ShownPath(native), errno, INVALID_FILE_ATTRIBUTES);
  }
  return AttributesOf(st, native, NameOf(native));
}

// Only FILE_ATTRIBUTE_READONLY has an effect. Set, it clears all three write bits; clear, it
// restores only the owner's. Mode 0664 becomes 0444, and clearing the attribute gives 0644. stat
// follows links, so a link's target is changed.
BOOL SetFileAttributes(const char* path, DWORD attributes) {
  std::string native;
  if (!NativePath(path == nullptr ? "" : path, native)) return FALSE;
  struct stat st;
  if (stat(native.c_str(), &st) != 0)
    return FailErrno<BOOL>("cannot read the attributes of", ShownPath(native), errno);
  mode_t mode = st.st_mode & 07777;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  if (chmod(native.c_str(), mode) != 0)
    return FailErrno<BOOL>("cannot set the attributes of", ShownPath(native), errno);
  return TRUE;
}

BOOL CreateDirectory(const char* path, void* /*security*/) {
  std::string native;
  if (!NativePath(path == nullptr ? "" : path, native)) return FALSE;
  // The mode 0777 is narrowed by the process umask.
  if (mkdir(native.c_str(), 0777) == 0) return TRUE;
  if (errno == EEXIST) {
    return Refuse<BOOL>(ERROR_ALREADY_EXISTS, ShownPath(native) + " already exists");
  }
  if (errno == ENOENT) {
    return Refuse<BOOL>(ERROR_PATH_NOT_FOUND, "no parent folder for " + ShownPath(native));
  }
  return FailErrno<BOOL>("cannot create the folder", ShownPath(native), errno);
}

// A symbolic link that leads to a folder is removed as a link and its folder is kept; a link to
// anything else is refused as not a folder.
BOOL RemoveDirectory(const char* path) {
  std::string native;
  if (!NativePath(path == nullptr ? "" : path, native)) return FALSE;
  struct stat st;
  if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (!IsFolder(native)) {
      return Refuse<BOOL>(ERROR_DIRECTORY, ShownPath(native) + " is not a folder");
    }
    return unlink(native.c_str()) == 0 ? TRUE
                                       : FailErrno<BOOL>("cannot remove the link", ShownPath(native), errno);
  }
  if (rmdir(native.c_str()) == 0) return TRUE;
  if (errno == ENOTDIR) {
    return Refuse<BOOL>(ERROR_DIRECTORY, ShownPath(native) + " is not a folder");
  }
  return FailErrno<BOOL>("cannot remove the folder", ShownPath(native), errno);
}

// An empty path is refused before conversion. True means the walk finished, though single entries
// that could not be deleted may remain.
bool RemoveTree(std::string_view path, bool removeSelf) {
  if (path.empty()) return Refuse(ERROR_BAD_PATHNAME, "no folder to delete");
  std::string native;
  if (!NativePath(path, native)) return false;
  const int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FailErrno("cannot open the folder", ShownPath(native), errno);
  // The root of the file system ("\" or "/", or a path that leads there) is never emptied.
  struct stat self;
  struct stat root;
  // The folder and "/" are compared by device and inode, so any path that reaches the root is
  // caught however it is spelled.
  if (fstat(fd, &self) == 0 && stat("/", &root) == 0 && self.st_dev == root.st_dev &&
      self.st_ino == root.st_ino) {
    close(fd);
    return Refuse(ERROR_ACCESS_DENIED, "the root folder is never deleted");
  }
  if (!EmptyTree(fd)) return FailErrno("cannot empty the folder", ShownPath(native), errno);
  // With removeSelf set, the emptied folder is removed too; a failure of that rmdir is not
  // reported.
  if (removeSelf) rmdir(native.c_str());
  return true;
}

// A link is deleted whatever its mode bits. A file whose owner write bit is clear is refused,
// matching the read-only attribute.
BOOL DeleteFile(const char* path) {
  std::string native;
  if (!NativePath(path == nullptr ? "" : path, native)) return FALSE;
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) return FailErrno<BOOL>("cannot delete", ShownPath(native), errno);
  if (S_ISDIR(st.st_mode)) {
    return Refuse<BOOL>(ERROR_ACCESS_DENIED, "cannot delete the folder " + ShownPath(native) + " as a file");
  }
  if (!S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
    return Refuse<BOOL>(ERROR_ACCESS_DENIED, "cannot delete the read-only file " + ShownPath(native));
  }
  return unlink(native.c_str()) == 0 ? TRUE : FailErrno<BOOL>("cannot delete", ShownPath(native), errno);
}

DWORD GetCurrentDirectory(DWORD size, char* buffer) {
  // getcwd with a null buffer and size 0 allocates the string, which is released through free.
  std::unique_ptr<char, void (*)(void*)> folder(getcwd(nullptr, 0), std::free);
  if (!folder) return FailErrno<DWORD>("cannot read the current folder", {}, errno);
  std::string text;
  if (!PathText(folder.get(), text)) return 0;
  const auto length = static_cast<DWORD>(text.size());
  // A missing or short buffer gets the size it needs, terminator included; otherwise the length
  // without it comes back. A 4-byte text with size 4 returns 5, and with size 5 it is copied and 4
  // is returned.
  if (buffer == nullptr || size < length + 1) return length + 1;
  std::memcpy(buffer, text.c_str(), length + 1);
  return length;
}

HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data) {
  const std::string text = pattern == nullptr ? "" : pattern;
  const size_t separator = LastPathSeparator(text);
  // The pattern splits at its last separator: the folder part keeps that separator, and a pattern
  // without one searches ".".
  const std::string folderText = separator == std::string::npos ? "." : text.substr(0, separator + 1);
  const std::string mask = separator == std::string::npos ? text : text.substr(separator + 1);
  if (data == nullptr || mask.empty()) {
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "no name pattern", INVALID_HANDLE_VALUE);
  }
  std::string folder;
  if (!NativePath(folderText, folder)) return INVALID_HANDLE_VALUE;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) {
    return Refuse<HANDLE>(ERROR_PATH_NOT_FOUND, "cannot list the folder " + ShownPath(folder),
                          INVALID_HANDLE_VALUE);
  }
  // One slash is added, so each entry's path is the folder followed by the raw name.
  if (folder.back() != '/') folder += '/';
  std::vector<Entry> entries;
  while (const dirent* entry = readdir(dir.get())) {
    // The entry's name as a path text; one the code page cannot hold is left out.
    std::string name;
    if (!PathText(entry->d_name, name) || name.size() >= MAX_PATH || !Matches(mask, name)) continue;
    struct stat st;
    const std::string path = folder + entry->d_name;
    // lstat uses the raw d_name, while matching and reporting use the converted name.
    if (lstat(path.c_str(), &st) != 0) continue;
    const DWORD attributes = AttributesOf(st, path, name);
    entries.push_back(
        {std::move(name), attributes, S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0});
  }
  // A search with no match fails instead of returning an empty handle, so every handle given out
  // starts with its first entry filled in.
  if (entries.empty()) {
    return Refuse<HANDLE>(ERROR_FILE_NOT_FOUND, "nothing in " + ShownPath(folder) + " matches " + mask,
                          INVALID_HANDLE_VALUE);
  }
  // Sorting by the converted names' bytes makes the order independent of the order readdir
  // returns.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
  auto find = std::make_shared<FileSearch>(std::move(entries));
  find->Next(data);
  return detail::AddHandle(find);
}

// ERROR_NO_MORE_FILES marks the normal end; the handle stays registered until FindClose.
BOOL FindNextFile(HANDLE handle, WIN32_FIND_DATA* data) {
  std::shared_ptr<FileSearch> find = detail::FindHandleAs<FileSearch>(handle);
  if (!find || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!find->Next(data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE handle) {
  // The type check keeps FindClose from closing a handle that is not a search.
  if (!detail::FindHandleAs<FileSearch>(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(handle);
}

// Only CSIDL_PERSONAL is served. The folder is taken from an absolute XDG_DOCUMENTS_DIR in the
// environment, then from user-dirs.dirs, then from $HOME/Documents.
BOOL SHGetSpecialFolderPath(HWND /*owner*/, char* path, int folder, BOOL create) {
  if (path == nullptr || folder != CSIDL_PERSONAL) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "only the documents folder is known");
  }
  const char* home = std::getenv("HOME");
  const std::string homeFolder = home != nullptr ? home : "";
  std::string documents;
  if (const char* configured = std::getenv("XDG_DOCUMENTS_DIR");
      configured != nullptr && configured[0] == '/') {
    documents = configured;
  } else if (!homeFolder.empty()) {
    documents = DocumentsFromUserDirs(homeFolder);
    if (documents.empty()) documents = homeFolder + "/Documents";
  }
  if (documents.empty()) {
    return Refuse<BOOL>(ERROR_PATH_NOT_FOUND, "no home folder");
  }
  // With create set, a missing folder is made, but only its last level; a missing parent still
  // fails.
  if (!IsFolder(documents) && !(create != FALSE && mkdir(documents.c_str(), 0777) == 0)) {
    return Refuse<BOOL>(ERROR_PATH_NOT_FOUND, "no documents folder " + ShownPath(documents));
  }
  std::string text;
  if (!PathText(documents, text)) return FALSE;
  // The text plus its terminator must fit in MAX_PATH bytes before it is copied into path.
  if (text.size() >= MAX_PATH) {
    return Refuse<BOOL>(ERROR_FILENAME_EXCED_RANGE, "the documents folder's path is too long");
  }
  std::memcpy(path, text.c_str(), text.size() + 1);
  return TRUE;
}

}  // namespace platform
