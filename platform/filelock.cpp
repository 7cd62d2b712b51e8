#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/lasterror.h"
#include "platform/threads.h"

namespace platform {

namespace {

// The sleeps between two tries of a lock: the first short, as most holders are done within it,
// each next one twice as long up to the longest, so that a waiter still tries often enough to
// find the lock free between two changes of a busy holder.
constexpr std::chrono::microseconds kFirstLockPause{50};
constexpr std::chrono::microseconds kLongestLockPause{200};

// What a holder's change leaves on a locked file or folder: its times of change and its size (an
// entry renamed into a folder changes the folder's).
struct ChangeMark {
  int64_t modified = 0;
  int64_t changed = 0;
  int64_t size = 0;
  bool operator==(const ChangeMark&) const = default;
};

ChangeMark ChangeMarkOf(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return {};
  return {static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
          static_cast<int64_t>(st.st_size)};
}

}  // namespace

DWORD FileLockWait() { return MillisecondsSetting("QV_FILE_LOCK_WAIT", kFileLockWaitMs); }

bool LockExclusive(int fd, std::string_view name, DWORD milliseconds) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::milliseconds wait(milliseconds);
  Clock::time_point deadline = Clock::now() + wait;
  ChangeMark seen = ChangeMarkOf(fd);
  std::chrono::microseconds pause = kFirstLockPause;
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return FailErrno("cannot lock", name, errno);
    const Clock::time_point now = Clock::now();
    // A holder that changed the file or folder meanwhile is at work, not stopped: the wait starts
    // anew, so that processes that take turns at a busy lock do not give up their changes.
    if (const ChangeMark mark = ChangeMarkOf(fd); mark != seen) {
      seen = mark;
      deadline = now + wait;
    }
    if (now >= deadline) {
      return Refuse(ERROR_SHARING_VIOLATION, "cannot lock " + std::string(name) + ": another process held it for " +
                                                 std::to_string(milliseconds) + " ms");
    }
    // sleep_for sleeps the whole time however often a signal interrupts it.
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, kLongestLockPause);
  }
}

FolderLock::FolderLock(const std::string& folder, DWORD milliseconds) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno("cannot open the folder", folder, errno);
    error_ = GetLastError();
    return;
  }
  if (!LockExclusive(fd, folder, milliseconds)) {
    error_ = GetLastError();
    close(fd);
    return;
  }
  fd_ = fd;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing the folder gives its lock back
}

}  // namespace platform
