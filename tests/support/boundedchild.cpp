/*
 * Forks a child that runs the body under an alarm and turns the child's exit status into the
 * answer.
 */
#include "tests/support/boundedchild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

int RunInBoundedChild(unsigned seconds, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    alarm(seconds);  // its default action ends the child
    // 255 stays the exit code when body throws.
    int result = 255;
    try {
      result = body();
    } catch (...) {
    }
    _exit(result);
  }
  int status = 0;
  // The wait is retried whenever a signal interrupts it.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
