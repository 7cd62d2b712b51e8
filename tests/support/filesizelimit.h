// Limits the size of files this process writes, for the life of the object, so that a write
// fails half-way as on a full disk. The signal the limit raises (SIGXFSZ, sent to the writing
// thread while the file holds what fitted) is ignored meanwhile, or goes to onLimit.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes, void (*onLimit)(int) = SIG_IGN);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit saved_;
  void (*saved_handler_)(int);
};

}  // namespace testsupport
