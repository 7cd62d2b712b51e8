/*
 * Starts the program named by the first argument directly with posix_spawn, with its standard
 * output (and, when asked, its standard error) sent into a pipe. It reads the pipe to its end,
 * then reaps the child for its wait status.
 */
#include "tests/support/runprogram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace testsupport {

bool ProgramRun::Exited(int code) const { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code; }

ProgramRun RunProgram(const std::vector<std::string>& arguments, bool withStandardError) {
  ProgramRun run;
  if (arguments.empty()) return run;
  int channel[2];
  // With O_CLOEXEC, the pipe ends reach the child only through the dup2 actions.
  if (pipe2(channel, O_CLOEXEC) != 0) return run;
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
  if (withStandardError) posix_spawn_file_actions_adddup2(&actions, channel[1], STDERR_FILENO);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end is closed before reading, or the read loop would never see end of file.
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    return run;
  }
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(channel[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.output.append(chunk, static_cast<size_t>(n));
  }
  close(channel[0]);
  int status = 0;
  // The wait comes only after all output is read, so a child that fills the pipe is not left
  // blocked while the parent waits.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return run;
  }
  run.status = status;
  return run;
}

}  // namespace testsupport
