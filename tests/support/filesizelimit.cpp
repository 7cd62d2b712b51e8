/*
 * Lowers only the soft RLIMIT_FSIZE and puts onLimit on SIGXFSZ; the destructor restores the saved
 * limit and handler.
 */
#include "tests/support/filesizelimit.h"

#include <csignal>
#include <stdexcept>

namespace testsupport {

FileSizeLimit::FileSizeLimit(size_t bytes, void (*onLimit)(int)) {
  if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("cannot read the file-size limit");
  // The handler is installed before the limit, so no write beyond the limit meets SIGXFSZ's
  // default action, which ends the process.
  saved_handler_ = std::signal(SIGXFSZ, onLimit);
  struct rlimit limit = saved_;
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("cannot set the file-size limit");
}

FileSizeLimit::~FileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &saved_);
  std::signal(SIGXFSZ, saved_handler_);
}

}  // namespace testsupport
