/*
 * Forks one child per index and holds each one on a shared pipe until all are forked. It then
 * collects the exit codes in index order.
 */
#include "tests/support/processesatonce.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

std::vector<int> RunInProcessesAtOnce(int count, const std::function<int(int index)>& body) {
  std::vector<int> results(static_cast<size_t>(count), -1);
  int start[2];
  if (pipe(start) != 0) return results;
  std::vector<pid_t> children;
  for (int index = 0; index < count; ++index) {
    const pid_t child = fork();
    // A failed fork stops the forking; children already forked still run, and the indexes not
    // forked keep -1.
    if (child < 0) break;
    if (child == 0) {
      close(start[1]);
      alarm(30);
      char go = 0;
      // Every child blocks here until the parent closes both pipe ends, when read returns 0 in all
      // of them at once. The read is retried when a signal interrupts it.
      while (read(start[0], &go, 1) < 0 && errno == EINTR) {
      }
      // A body that throws exits with 255.
      int result = 255;
      try {
        result = body(index);
      } catch (...) {
      }
      _exit(result);
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all start now
  for (size_t index = 0; index < children.size(); ++index) {
    int status = 0;
    pid_t waited = -1;
    do {
      waited = waitpid(children[index], &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == children[index] && WIFEXITED(status)) results[index] = WEXITSTATUS(status);
  }
  return results;
}

}  // namespace testsupport
