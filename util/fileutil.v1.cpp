// The file helpers that only QVBaseV1 holds.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "util/fileutil.h"
#include "util/pathtext.h"
#include "util/strutil.h"

// DeleteDir walks the tree by folder descriptors (openat, unlinkat) rather than by path texts, so
// that a sub-folder replaced by a link while the walk runs is never followed.

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

void EmptyFolder(int parent, const char* name);

// Deletes every entry of the open folder fd (which it takes over). False when the folder
// cannot be listed or its listing fails; single entries that cannot be deleted are left.
bool EmptyFolderAt(int fd) {
  DirPtr dir(fdopendir(fd));
  if (!dir) {
    close(fd);
    return false;
  }
  // List first, then delete: removing entries while the listing runs may make it skip some.
  std::vector<std::string> names;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  bool listed = errno == 0;
  const int folder = dirfd(dir.get());
  for (const std::string& name : names) {
    struct stat st;
    if (fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      EmptyFolder(folder, name.c_str());
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);  // a link goes as a link
    }
  }
  if (closedir(dir.release()) != 0) listed = false;
  return listed;
}

// Empties the sub-folder name of parent, never through a symbolic link.
void EmptyFolder(int parent, const char* name) {
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = openat(parent, name, flags);
  if (fd < 0 && errno == EACCES) {
    // A folder its owner may not list: open it up first (fails for a link, which is not a folder).
    struct stat st;
    if (fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode) &&
        fchmodat(parent, name, (st.st_mode & 07777) | S_IRWXU, AT_SYMLINK_NOFOLLOW) == 0) {
      fd = openat(parent, name, flags);
    }
  }
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && (st.st_mode & S_IRWXU) != S_IRWXU) fchmod(fd, (st.st_mode & 07777) | S_IRWXU);
  EmptyFolderAt(fd);
}

}  // namespace

std::string GetMyDocumentDir() {
  char folder[platform::MAX_PATH] = {};
  if (!platform::SHGetSpecialFolderPath(nullptr, folder, platform::CSIDL_PERSONAL, platform::FALSE)) {
    return std::string();
  }
  return folder;
}

bool WriteBinaryFile(const std::string& path, const std::string& data) {
  return platform::ReplaceWholeFile(path, data);
}

bool DeleteDir(const std::string& folder, bool removeSelf) {
  // An empty path would name the working folder.
  if (folder.empty()) {
    platform::SetLastError(platform::ERROR_BAD_PATHNAME, "no folder to delete");
    return false;
  }
  const std::string native = platform::NativePath(folder);
  const int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    platform::SetLastError(platform::ErrorFromErrno(errno));
    return false;
  }
  // The root of the file system ("\" or "/", or a path that leads there) is never emptied.
  struct stat self;
  struct stat root;
  if (fstat(fd, &self) == 0 && stat("/", &root) == 0 && self.st_dev == root.st_dev &&
      self.st_ino == root.st_ino) {
    close(fd);
    platform::SetLastError(platform::ERROR_ACCESS_DENIED, "the root folder is never deleted");
    return false;
  }
  const bool listed = EmptyFolderAt(fd);
  if (removeSelf) rmdir(native.c_str());
  return listed;
}

std::string GetSuffix(const std::string& path) {
  return StrUtil::UpperCase(std::string(pathtext::Extension(path)));
}

std::string GetFileName(const std::string& path, bool keepExtension) {
  const std::string name = path.substr(pathtext::NameStart(path));
  if (keepExtension) return name;
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
