/*
 * Forks a child that takes the exclusive flock of a path and reports over one pipe whether it got
 * the lock. The child then blocks on a second pipe until the parent closes its end, and the
 * constructor returns only after the report arrives. The destructor closes the release pipe and
 * reaps the child; an alarm ends the child after 30 seconds regardless.
 */
#include "tests/support/lockholder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testsupport {

LockHolder::LockHolder(const std::string& path) {
  int ready[2];
  int release[2];
  if (pipe(ready) != 0) throw std::runtime_error("cannot make a pipe");
  if (pipe(release) != 0) throw std::runtime_error("cannot make a pipe");
  holder_ = fork();
  if (holder_ < 0) throw std::runtime_error("cannot fork");
  if (holder_ == 0) {
    close(ready[0]);
    close(release[1]);
    alarm(30);
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const char taken = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    char go = 0;
    // read returns 0 once the parent closes its end, and retries only when a signal interrupts it.
    while (read(release[0], &go, 1) < 0 && errno == EINTR) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  release_ = release[1];
  char taken = 'n';
  // A child that exits without writing leaves taken as 'n', so the constructor throws.
  while (read(ready[0], &taken, 1) < 0 && errno == EINTR) {
  }
  close(ready[0]);
  if (taken != 'y') throw std::runtime_error("the holder cannot lock " + path);
}

LockHolder::~LockHolder() {
  close(release_);
  int status = 0;
  while (waitpid(holder_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace testsupport
