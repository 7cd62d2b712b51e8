// LockHolder: another process that holds the exclusive lock (flock) of a file or folder, taken
// before the constructor returns, until the object goes (at most 30 seconds, so that a test whose
// code under test waits for the lock for good still ends).
#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

class LockHolder {
 public:
  explicit LockHolder(const std::string& path);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t holder_ = -1;
  int release_ = -1;  // closing it lets the holder go
};

}  // namespace testsupport
