// A host that loads an edition once and then runs qvhost's calls (host/calls.h) in a child process
// for each installation it is given: the hostile installation's test runs hundreds of jobs, and a
// job forked from a process that already loaded the library costs far less than a new qvhost
// process. Loading the library reads nothing of an installation (InitModule finds it through
// QV_REGISTRY), so each child meets its installation as a new qvhost process would: it sets
// QV_REGISTRY, runs the calls in order, gives the library back and ends as qvhost does.
//
// Usage: forkhost [--seconds S] LIBRARY CALL...
// Then reads lines from stdin, each an installation's registry file, and for each runs the calls
// in a child of its own, its stdout and stderr read here, and writes one line to stdout:
//   STATUS PEAK LOGOUTS
// STATUS is the child's exit status (0 when every call answered 0, 1 when one failed), 124 when
// it was stopped because its output or its end took longer than S seconds (default 20), or 128
// and the signal that ended it; PEAK its peak memory in megabytes; LOGOUTS how many Logouts
// answered (lines "Logout: ..."). Exit status 2 for a wrong command line or a library that does
// not load or bind.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/calls.h"
#include "platform/module.h"

namespace {

constexpr int kStopped = 124;

struct Outcome {
  int status = 0;
  long peakMegabytes = 0;
  int logouts = 0;
};

// The child's side: qvhost's run of the calls against the installation that registry names.
[[noreturn]] void RunChild(platform::HMODULE module, const qvhost::Api& api, const std::vector<qvhost::Call>& calls,
                           const std::string& registry, int output) {
  const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (nothing < 0 || dup2(nothing, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0) _exit(3);
  setenv("QV_REGISTRY", registry.c_str(), 1);
  int status = 0;
  for (const qvhost::Call& call : calls) {
    if (!qvhost::Run(api, call)) status = 1;
  }
  platform::FreeLibrary(module);
  std::exit(status);
}

// Reads the child's output until it ends and waits for the child's end, both within the limit;
// stops the child (SIGKILL) when the limit passes. The child may hang after closing its output,
// so its end is watched too (a pidfd).
Outcome Watch(pid_t child, int output, double seconds) {
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const int ended = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
  bool reading = true, done = ended < 0, stopped = false;
  std::string text;
  while (reading || !done) {
    if (done && stopped) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 && !stopped) {
      kill(child, SIGKILL);
      stopped = true;
    }
    pollfd watched[2];
    nfds_t count = 0;
    if (reading) watched[count++] = {output, POLLIN, 0};
    if (!done) watched[count++] = {ended, POLLIN, 0};
    const int timeout = stopped ? -1 : static_cast<int>(std::max<long long>(left.count(), 0)) + 1;
    if (poll(watched, count, timeout) < 0 && errno != EINTR) break;
    for (nfds_t i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      if (watched[i].fd == ended) {
        done = true;
        continue;
      }
      char chunk[1 << 16];
      const ssize_t got = read(output, chunk, sizeof chunk);
      if (got > 0) text.append(chunk, static_cast<size_t>(got));
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) reading = false;
    }
  }
  if (ended >= 0) close(ended);
  int code = 0;
  rusage usage{};
  while (wait4(child, &code, 0, &usage) < 0 && errno == EINTR) {
  }
  outcome.status = stopped ? kStopped : WIFSIGNALED(code) ? 128 + WTERMSIG(code) : WEXITSTATUS(code);
  outcome.peakMegabytes = usage.ru_maxrss / 1024;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    if (std::string_view(text).substr(start).starts_with("Logout: ")) ++outcome.logouts;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return outcome;
}

int Usage(const char* why) {
  std::fprintf(stderr, "forkhost: %s\nUsage: forkhost [--seconds S] LIBRARY CALL...\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 20;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--seconds") == 0) {
    seconds = std::atof(argv[2]);
    first = 3;
  }
  if (seconds <= 0) return Usage("--seconds needs a number of seconds above 0");
  if (argc - first < 2) return Usage("a library and at least one call are needed");
  std::vector<qvhost::Call> calls;
  for (int i = first + 1; i < argc; ++i) {
    qvhost::Call call;
    std::string why;
    if (!qvhost::ParseCall(argv[i], call, why)) return Usage(why.c_str());
    calls.push_back(call);
  }
  platform::HMODULE module = platform::LoadLibrary(argv[first]);
  if (module == nullptr) return Usage("the library does not load");
  qvhost::Api api;
  std::string why;
  if (!qvhost::BindAll(module, false, api, why)) return Usage(why.c_str());
  std::string registry;
  while (std::getline(std::cin, registry)) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Usage("no pipe");
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return Usage("no child process");
    if (child == 0) {
      close(pipeEnds[0]);
      RunChild(module, api, calls, registry, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    const Outcome outcome = Watch(child, pipeEnds[0], seconds);
    close(pipeEnds[0]);
    std::printf("%d %ld %d\n", outcome.status, outcome.peakMegabytes, outcome.logouts);
    std::fflush(stdout);
  }
  return 0;
}
