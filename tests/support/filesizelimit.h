// Limits the size of files this process writes, for the life of the object, so that a write
// fails half-way as on a full disk (the signal the limit raises is ignored meanwhile).
#pragma once

#include <sys/resource.h>

#include <cstddef>

namespace testsupport {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(size_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct rlimit saved_;
  void (*saved_handler_)(int);
};

}  // namespace testsupport
