// A host that runs a login cycle of the library while one of the process's heap allocations
// fails, for each allocation of the cycle in turn or every k-th (tests/support/allocfailure.h).
//
// The cycle: InitModule, Login (the sample's user demo, silent road), GetSysInfo, SetAlive,
// Logout, each result buffer given back through FreeBuffer. Each allocation number N runs in a
// child process of its own, forked from this one before it has loaded anything, so that the
// failure also meets what a process sets up once (the outside libraries' first use): the child
// loads the library, runs the cycle with the N-th allocation failing ("cold"), or first a whole
// cycle and then one with the N-th allocation failing ("warm", what a set-up already made
// meets), then a cycle without failures. Every run must
//   - end by itself (no crash, no abort, within the time limit), with the library's teardown;
//   - answer each call of the failing cycle with 0, -4, -6, -7 or -9, the error text empty on
//     success, otherwise a text of the failure (see DocumentedText), never a C++ exception's;
//   - answer every call of the next cycle with 0: a passing shortage is not remembered. The one
//     exception is libcrypto's one-time set-up, which the crypto stand-in makes when it is loaded:
//     libcrypto never makes it again after it failed, so the stand-in refuses its calls from then
//     on (QVCryptTestLibcryptoReady answers 0); such a run's next cycle is held to the failing
//     cycle's rule, and the runs are counted apart. The same holds for an allocation of the
//     dynamic loader's that failed while it loaded a library: the loader does not undo all it
//     made, and a later load in the process may fail.
//
// The sample installation is copied to a temporary folder first (bin/ linked), so that the
// runs write there.
//
// Usage: shortagehost [--every K] [--jobs J] [--part P/Q] [--print] [--at N] LIBRARY SAMPLE_FOLDER
//   --every K  runs the allocations K, 2K, ... of each kind (default 1: all of them)
//   --jobs J   runs as many children side by side (default 4)
//   --part P/Q runs the P-th of Q parts of the runs (of each kind, the allocation numbers K
//              times P, P + Q, P + 2Q, ...), so that a parallel test run can take the parts as
//              entries of their own
//   --print    prints every answer of the failing cycles that is not 0
//   --at N     runs the allocation N alone (to look at one failure again)
// Exit status 0 when every run passed, 1 when one failed, 2 for a wrong command line.
// A child exits with 0 when it passed, kSetUpFailed when it passed with libcrypto's set-up or a
// load of the dynamic loader failed, 1 when it failed.
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "session/qvbase_api.h"
#include "tests/support/allocfailure.h"

namespace {

namespace fs = std::filesystem;

// Seconds a child may take: a cycle takes some tens of milliseconds.
constexpr unsigned kChildSeconds = 30;

constexpr int kSetUpFailed = 3;

enum class Kind { kList, kErr };

struct Step {
  const char* name;
  Kind kind;
  const char* params;
};

constexpr Step kCycle[] = {
    {"InitModule", Kind::kList, "APPNAM=QVDemo ;CONTYP=1"},
    {"Login", Kind::kList, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926"},
    {"GetSysInfo", Kind::kList, "SYSTYP=USRINF"},
    {"SetAlive", Kind::kErr, nullptr},
    {"Logout", Kind::kErr, nullptr},
};
constexpr size_t kSteps = std::size(kCycle);

// What one call answered, and FreeBuffer for its result buffer (when it gave one).
struct Answer {
  int code = 0;
  char err[QVBASE_ERR_SIZE] = "";
  int freeCode = 0;
  char freeErr[QVBASE_ERR_SIZE] = "";
};

struct Api {
  void* entries[kSteps] = {};
  QVBaseFreeBuffer freeBuffer = nullptr;
};

// Runs the cycle. Allocates nothing of its own: the answers go to the caller's array.
void RunCycle(const Api& api, Answer (&answers)[kSteps], long (*countAfter)[kSteps] = nullptr) {
  for (size_t i = 0; i < kSteps; ++i) {
    Answer& answer = answers[i];
    if (kCycle[i].kind == Kind::kList) {
      char* out = nullptr;
      int outLen = 0;
      answer.code =
          reinterpret_cast<QVBaseListCall>(api.entries[i])(kCycle[i].params, &out, &outLen, answer.err);
      if (out != nullptr) answer.freeCode = api.freeBuffer(out, answer.freeErr);
    } else {
      answer.code = reinterpret_cast<QVBaseErrCall>(api.entries[i])(answer.err);
    }
    if (countAfter != nullptr) (*countAfter)[i] = AllocFailureCount();
  }
}

bool Bind(const char* library, Api& api) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "shortagehost: %s\n", dlerror());
    return false;
  }
  for (size_t i = 0; i < kSteps; ++i) api.entries[i] = dlsym(handle, kCycle[i].name);
  api.freeBuffer = reinterpret_cast<QVBaseFreeBuffer>(dlsym(handle, "FreeBuffer"));
  for (void* entry : api.entries) {
    if (entry == nullptr) return false;
  }
  return api.freeBuffer != nullptr;
}

// A text a call may answer with: a message's coded text ("BAS0009 ..." or the bare code), the
// fixed text of a failure nobody foresaw ("[QVBase InitModule]Unspecified error!"), or a text
// of an outside library that the library passes on (they start with the library's code too,
// "NCB0101 ...", or are its own sentences). Never the name of a C++ exception.
bool DocumentedText(std::string_view text) {
  // The store's text for memory that ran out in it is no failure of the store's own: the library
  // answers its fixed text for an unexpected failure.
  if (text.empty() || text == "out of memory") return false;
  for (std::string_view word :
       {"std::", "bad_alloc", "basic_string", "vector::", "_M_", "bad_array_new_length"}) {
    if (text.find(word) != std::string_view::npos) return false;
  }
  return true;
}

// Checks the answers of a failing cycle; prints each fault.
bool CheckFailing(const char* run, const Answer (&answers)[kSteps], bool print) {
  bool passed = true;
  for (size_t i = 0; i < kSteps; ++i) {
    const Answer& answer = answers[i];
    const std::string_view text(answer.err, strnlen(answer.err, sizeof answer.err));
    const int code = answer.code;
    const bool known = code == 0 || code == -4 || code == -6 || code == -7 || code == -9;
    const bool sound = known && text.size() < sizeof answer.err &&
                       (code == 0 ? text.empty() : DocumentedText(text)) && answer.freeCode == 0 &&
                       answer.freeErr[0] == '\0';
    if (!sound || (print && code != 0)) {
      std::printf("%s%s %s answered %d: %.*s\n", sound ? "" : "FAILED: ", run, kCycle[i].name, code,
                  static_cast<int>(text.size()), text.data());
    }
    passed = passed && sound;
  }
  return passed;
}

// Checks the answers of a cycle without failures: every call answers 0.
bool CheckWhole(const char* run, const char* which, const Answer (&answers)[kSteps]) {
  bool passed = true;
  for (size_t i = 0; i < kSteps; ++i) {
    if (answers[i].code == 0 && answers[i].freeCode == 0) continue;
    std::printf("FAILED: %s %s: %s answered %d: %s\n", run, which, kCycle[i].name, answers[i].code,
                answers[i].err);
    passed = false;
  }
  return passed;
}

// Whether the crypto stand-in of the installation in folder is loaded and says that libcrypto's
// set-up failed when it was loaded.
bool CryptoNotSetUp(const fs::path& folder) {
  void* handle = dlopen((folder / "bin/QVCrypt.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return false;
  const auto ready = reinterpret_cast<int (*)()>(dlsym(handle, "QVCryptTestLibcryptoReady"));
  const bool notSetUp = ready != nullptr && ready() == 0;
  dlclose(handle);
  return notSetUp;
}

// Whether the allocation that failed was the dynamic loader's.
bool LoaderFailed() {
  Dl_info info;
  if (AllocFailureCaller() == nullptr || dladdr(AllocFailureCaller(), &info) == 0 ||
      info.dli_fname == nullptr) {
    return false;
  }
  return fs::path(info.dli_fname).filename().string().starts_with("ld-linux");
}

// A child's run: 0 when it passed, kSetUpFailed when it passed with libcrypto not set up or
// after a failed allocation of the dynamic loader.
int RunChild(const char* library, const fs::path& folder, bool warm, long n, bool print) {
  alarm(kChildSeconds);
  char run[64];
  std::snprintf(run, sizeof run, "%s N=%ld:", warm ? "warm" : "cold", n);
  Api api;
  if (!Bind(library, api)) return 1;
  Answer answers[kSteps];
  if (warm) {
    RunCycle(api, answers);
    if (!CheckWhole(run, "the cycle before", answers)) return 1;
  }
  Answer failing[kSteps];
  AllocFailureArm(n);
  RunCycle(api, failing);
  const bool loaderFailed = LoaderFailed();
  AllocFailureArm(0);
  bool passed = CheckFailing(run, failing, print);
  Answer next[kSteps];
  RunCycle(api, next);
  const bool whole = std::all_of(std::begin(next), std::end(next), [](const Answer& answer) {
    return answer.code == 0 && answer.freeCode == 0;
  });
  const bool setUpFailed = !whole && (loaderFailed || CryptoNotSetUp(folder));
  passed = (setUpFailed ? CheckFailing(run, next, print) : CheckWhole(run, "the next cycle", next)) && passed;
  std::fflush(stdout);
  if (!passed) return 1;
  return setUpFailed ? kSetUpFailed : 0;
}

// The measuring child: the allocations after each call of a first and of a second cycle,
// written to fd.
int MeasureChild(const char* library, int fd) {
  alarm(kChildSeconds);
  Api api;
  if (!Bind(library, api)) return 1;
  Answer answers[kSteps];
  long counts[2][kSteps];
  for (auto& count : counts) {
    AllocFailureArm(0);
    RunCycle(api, answers, &count);
    if (!CheckWhole("measure", "cycle", answers)) return 1;
  }
  return write(fd, counts, sizeof counts) == static_cast<ssize_t>(sizeof counts) ? 0 : 1;
}

// Forks a child that runs job() and exits with its result.
template <class Job>
pid_t Fork(Job&& job) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) std::exit(job());
  return pid;
}

std::string StatusText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return sig == SIGALRM ? "stopped after " + std::to_string(kChildSeconds) + " s"
                          : std::string("signal ") + strsignal(sig);
  }
  return "status " + std::to_string(status);
}

// The sample installation copied into folder, bin/ linked, its registry naming the copy.
bool CopySample(const fs::path& sample, const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(sample, ec)) {
    const fs::path target = folder / entry.path().filename();
    if (entry.path().filename() == "bin") {
      fs::create_directory_symlink(entry.path(), target, ec);
    } else {
      fs::copy(entry.path(), target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    }
    if (ec) break;
  }
  const fs::path registry = folder / "registry.reg";
  std::ifstream in(registry, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  const std::string from = sample.string() + "/";
  const std::string to = folder.string() + "/";
  for (size_t at = content.find(from); at != std::string::npos; at = content.find(from, at + to.size())) {
    content.replace(at, from.size(), to);
  }
  std::ofstream(registry, std::ios::binary | std::ios::trunc) << content;
  if (ec) std::fprintf(stderr, "shortagehost: cannot copy %s: %s\n", sample.c_str(), ec.message().c_str());
  return !ec && !content.empty();
}

struct Options {
  long every = 1;
  int jobs = 4;
  long part = 1;
  long parts = 1;
  bool print = false;
  long at = 0;
  const char* library = nullptr;
  const char* sample = nullptr;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  std::vector<const char*> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--every" && i + 1 < argc) {
      options.every = std::atol(argv[++i]);
    } else if (arg == "--jobs" && i + 1 < argc) {
      options.jobs = std::atoi(argv[++i]);
    } else if (arg == "--part" && i + 1 < argc) {
      char* slash = nullptr;
      options.part = std::strtol(argv[++i], &slash, 10);
      options.parts = *slash == '/' ? std::strtol(slash + 1, nullptr, 10) : 0;
    } else if (arg == "--at" && i + 1 < argc) {
      options.at = std::atol(argv[++i]);
    } else if (arg == "--print") {
      options.print = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (rest.size() != 2 || options.every < 1 || options.jobs < 1 || options.at < 0 || options.part < 1 ||
      options.part > options.parts) {
    return false;
  }
  options.library = rest[0];
  options.sample = rest[1];
  return true;
}

struct Job {
  bool warm;
  long n;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "Usage: shortagehost [--every K] [--jobs J] [--part P/Q] [--print] [--at N] LIBRARY "
                 "SAMPLE_FOLDER\n");
    return 2;
  }
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern = (temporary != nullptr && *temporary != '\0' ? std::string(temporary) : std::string("/tmp")) +
                        "/shortagehost-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return 2;
  const fs::path folder = pattern;
  int result = 0;
  if (!CopySample(fs::canonical(options.sample), folder)) result = 1;
  setenv("QV_REGISTRY", (folder / "registry.reg").c_str(), 1);
  setenv("QV_VIEW", "headless", 1);

  long counts[2][kSteps] = {};
  if (result == 0) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return 2;
    const pid_t pid = Fork([&] { return MeasureChild(options.library, pipeFds[1]); });
    close(pipeFds[1]);
    const ssize_t got = read(pipeFds[0], counts, sizeof counts);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (got != static_cast<ssize_t>(sizeof counts) || status != 0) {
      std::printf("FAILED: a cycle without failures (%s)\n", StatusText(status).c_str());
      result = 1;
    }
  }

  // The allocations of each kind of run, and a margin for what varies from run to run.
  std::vector<Job> jobs;
  for (const bool warm : {false, true}) {
    const long total = counts[warm ? 1 : 0][kSteps - 1];
    for (long n = options.part * options.every; result == 0 && n <= total + total / 20;
         n += options.parts * options.every) {
      if (options.at == 0 || n == options.at) jobs.push_back({warm, n});
    }
  }

  std::map<pid_t, Job> running;
  size_t next = 0;
  long failed = 0;
  long setUpFailed = 0;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < static_cast<size_t>(options.jobs)) {
      const Job job = jobs[next++];
      running[Fork([&] { return RunChild(options.library, folder, job.warm, job.n, options.print); })] = job;
    }
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid < 0) break;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kSetUpFailed) {
      ++setUpFailed;
    } else if (status != 0) {
      ++failed;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
        std::printf("FAILED: %s N=%ld: %s\n", it->second.warm ? "warm" : "cold", it->second.n,
                    StatusText(status).c_str());
      }
    }
    running.erase(it);
  }

  for (const bool warm : {false, true}) {
    const long(&count)[kSteps] = counts[warm ? 1 : 0];
    std::printf("%s cycle: %ld allocations (", warm ? "warm" : "cold", count[kSteps - 1]);
    for (size_t i = 0; i < kSteps; ++i) std::printf("%s%s to %ld", i ? ", " : "", kCycle[i].name, count[i]);
    std::printf(")\n");
  }
  std::printf("%zu runs (part %ld of %ld), every %ld-th allocation, %ld failed, %ld with libcrypto's set-up or a "
              "load failed\n",
              jobs.size(), options.part, options.parts, options.every, failed, setUpFailed);
  fs::remove_all(folder);
  return result != 0 || failed != 0 ? 1 : 0;
}
