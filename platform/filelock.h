// Locks between processes on the files that several processes share and change (the registry, the
// log, the settings file, the soft card): an exclusive lock (flock) on an open file or folder.
//
// A wait for a lock that another process holds is bounded: it gives up once the lock has stayed
// taken for FileLockWait() milliseconds while the locked file or folder did not change, so that a
// process that stopped while it holds the lock (a debugger, a stopped job, a disk that hangs)
// cannot hold every other process with it; the caller then gives up the change the lock guards.
// A holder that changes the file or folder (an append, a file renamed into the folder) is at
// work, and the wait starts anew: processes that take turns at a busy lock keep their changes.
// The wait tries the lock without blocking and sleeps a little after each refusal, long enough
// to cost little, short enough to find the lock free between two changes of a busy holder; a
// signal (a host's handler installed without SA_RESTART) cuts neither the tries nor the sleeps
// short, so a lock is either held or reported as not had, never taken for held.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/wintypes.h"

namespace platform {

// How long a wait for another process's lock on a shared file lasts while the holder changes
// nothing: long enough for any change such a lock guards (a rewrite flushed to disk), short enough
// that a host is not stuck.
inline constexpr DWORD kFileLockWaitMs = 2000;

// The wait in use, in milliseconds: the environment's QV_FILE_LOCK_WAIT when it holds a number,
// else kFileLockWaitMs.
QV_SYSTEM_API DWORD FileLockWait();

// Takes the exclusive lock of the open descriptor fd (a file or a folder, named by name in the
// last error), waiting for it until it has stayed taken for milliseconds without a change to the
// file or folder (0: one try). False when it is not had, with ERROR_SHARING_VIOLATION when
// another holder kept it all that time, else the system's error.
QV_SYSTEM_API bool LockExclusive(int fd, std::string_view name, DWORD milliseconds);

// The exclusive lock of a folder (a native path), held while the object lives: for a file that is
// replaced whole by a rename, whose own lock would not pass to the new file. Waits for it as
// LockExclusive does.
class QV_SYSTEM_API FolderLock {
 public:
  explicit FolderLock(const std::string& folder, DWORD milliseconds = FileLockWait());
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Held() const { return fd_ >= 0; }
  // Why the lock is not held: ERROR_PATH_NOT_FOUND or ERROR_FILE_NOT_FOUND when there is no such
  // folder, ERROR_SHARING_VIOLATION when another holder kept it all the wait; ERROR_SUCCESS when
  // held. The last error says the same, with the folder named.
  DWORD Error() const { return error_; }

 private:
  int fd_ = -1;
  DWORD error_ = 0;
};

}  // namespace platform
