/*
 * Backs named shared blocks with marker files in a folder private to the user. CreateFileMapping
 * turns the block's name into a file name, opens or creates that file, and tries a non-blocking
 * exclusive flock on it. The first opener gets the lock and sizes the file. Later openers find it
 * locked and report ERROR_ALREADY_EXISTS. Every opener keeps its descriptor in a Mapping
 * registered as a handle. MapViewOfFile maps that descriptor shared and records each view's length
 * in a process-wide table under a mutex, because UnmapViewOfFile must hand munmap a length its
 * caller does not pass.
 */
#include "platform/filemapping.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "platform/lasterror.h"

namespace platform {

namespace {

// The largest block in bytes (16 MB); CreateFileMapping refuses any size above it.
constexpr size_t kMaxBlock = 16 * 1024 * 1024;

// The object behind a mapping handle: it owns the marker's descriptor, so a lock taken on that
// descriptor lasts until the object is destroyed.
class Mapping : public detail::HandleObject {
 public:
  explicit Mapping(int fd) : fd_(fd) {}
  ~Mapping() override { close(fd_); }  // closing the file drops the holder's lock
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Every view mapped in this process, keyed by start address, with the length it was mapped with;
// the mutex guards sizes across threads.
struct Views {
  std::mutex mutex;
  std::map<const void*, size_t> sizes;
};

// A function-local static, so the table is built on first use whatever the order of static
// initialization.
Views& OpenViews() {
  static Views views;
  return views;
}

// A folder only this user can reach; false when one cannot be had.
bool PrivateFolder(std::string& folder) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An absolute XDG_RUNTIME_DIR gets a quorvane sub-folder; otherwise the folder sits under /tmp,
  // named with the user id, so uid 1000 gives /tmp/quorvane-1000.
  folder = runtime != nullptr && runtime[0] == '/' ? std::string(runtime) + "/quorvane"
                                                   : "/tmp/quorvane-" + std::to_string(getuid());
  // An existing folder is accepted here and checked below, since it may not be the one this call
  // would have made.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // lstat rather than stat, so a symbolic link in place of the folder fails S_ISDIR; the folder
  // must also belong to this user and carry no group or other permission bits.
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

// The name as a file name: letters, digits, '-' and '_' stay, every other byte becomes %XX,
// so that no name can reach outside the folder.
std::string FileNameOf(std::string_view name) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string file;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Since '%' is escaped as well, two different names never give the same file; for example
    // "app.one" becomes "app%2Eone.marker".
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      file += c;
    } else {
      file += '%';
      file += kDigits[byte >> 4];
      file += kDigits[byte & 15];
    }
  }
  return file + ".marker";
}

}  // namespace

HANDLE CreateFileMapping(HANDLE file, void* /*security*/, DWORD protect, DWORD sizeHigh, DWORD sizeLow,
                         const char* name) {
  // Only a request with no backing file and a non-empty name is served, because the name is what
  // leads every process to the same marker.
  if (file != INVALID_HANDLE_VALUE || name == nullptr || *name == '\0') {
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "only named blocks of the paging file are supported");
  }
  if (protect != PAGE_READWRITE && protect != PAGE_READONLY)
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "bad protection");
  // sizeHigh must be 0, so the size is sizeLow alone, and it must lie between 1 and kMaxBlock.
  if (sizeHigh != 0 || sizeLow == 0 || sizeLow > kMaxBlock) {
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "a block holds 1 byte to 16 MB");
  }
  std::string folder;
  if (!PrivateFolder(folder))
    return Refuse<HANDLE>(ERROR_ACCESS_DENIED, "no private folder for markers: " + folder);
  const std::string path = folder + "/" + FileNameOf(name);
  // O_NOFOLLOW refuses a symbolic link standing where the marker should be; mode 0600 keeps the
  // file to its owner.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return FailErrno<HANDLE>("cannot open the marker", path, errno);
  DWORD status = ERROR_SUCCESS;
  // The non-blocking lock decides who holds the block. Success makes this descriptor the holder.
  // EWOULDBLOCK means another open of the marker already holds it, in this process or in another.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // A new block: empty whatever an earlier holder left, then give it its size.
    if (ftruncate(fd, 0) != 0 || ftruncate(fd, sizeLow) != 0) {
      // errno is saved before close, which may change it.
      const int err = errno;
      close(fd);
      return FailErrno<HANDLE>("cannot size the marker", path, err);
    }
  } else if (errno == EWOULDBLOCK) {
    // The holder's file is left untouched, so its size stays the holder's whatever sizeLow asked
    // for.
    status = ERROR_ALREADY_EXISTS;
  } else {
    const int err = errno;
    close(fd);
    return FailErrno<HANDLE>("cannot lock the marker", path, err);
  }
  // The descriptor passes to the Mapping, whose destructor closes it and so gives up any lock when
  // the handle goes.
  HANDLE handle = detail::AddHandle(std::make_shared<Mapping>(fd));
  // The status is set last, so ERROR_SUCCESS or ERROR_ALREADY_EXISTS is what the caller sees on a
  // non-null return.
  SetLastError(status);
  return handle;
}

void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
  std::shared_ptr<Mapping> object = detail::FindHandleAs<Mapping>(mapping);
  if (!object) return Refuse<HANDLE>(ERROR_INVALID_HANDLE, "not a file mapping");
  if (offsetHigh != 0 || offsetLow != 0)
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "views start at offset 0");
  struct stat st;
  if (fstat(object->fd(), &st) != 0) return FailErrno<void*>("cannot read the size of the marker", {}, errno);
  const auto size = static_cast<size_t>(st.st_size);
  // The limit is the marker file's size, not the size this handle asked for, so a later opener is
  // bounded by the holder's block.
  if (size == 0 || bytes > size)
    return Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "the view is larger than the block");
  // bytes 0 maps the whole file; for a block of 4096 bytes, bytes 0 maps 4096 and bytes 100 maps
  // 100.
  const size_t length = bytes == 0 ? size : bytes;
  // Read access is always granted and FILE_MAP_WRITE adds write; FILE_MAP_ALL_ACCESS (0xF001F)
  // contains the 0x2 bit, so it also maps writable.
  const int protection = PROT_READ | ((access & FILE_MAP_WRITE) != 0 ? PROT_WRITE : 0);
  // MAP_SHARED, so writes reach the file and every process mapping the same marker sees them.
  void* view = mmap(nullptr, length, protection, MAP_SHARED, object->fd(), 0);
  if (view == MAP_FAILED) return FailErrno<void*>("cannot map the marker", {}, errno);
  Views& views = OpenViews();
  std::lock_guard<std::mutex> lock(views.mutex);
  views.sizes[view] = length;
  return view;
}

BOOL UnmapViewOfFile(const void* view) {
  Views& views = OpenViews();
  std::lock_guard<std::mutex> lock(views.mutex);
  auto it = views.sizes.find(view);
  if (it == views.sizes.end()) {
    return Refuse<BOOL>(ERROR_INVALID_PARAMETER, "not a mapped view");
  }
  // munmap needs the length the view was mapped with, which only the table holds.
  munmap(const_cast<void*>(view), it->second);
  views.sizes.erase(it);
  return TRUE;
}

}  // namespace platform
