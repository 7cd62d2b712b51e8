// TLzw compress and expand throughput and compression ratio, on 4 MB of text-like data (record
// lines), 4 MB of binary data (fixed-size binary records), 40 MB of the same text (as whole
// processes only) and one record line of about 100 bytes (the fixed cost of a short message),
// against two peers:
//
// - zlib at level 1 (deflate), in process: "<data>.<op>.zlib1/qv" runs TLzw on a string in
//   memory, ".../peer" runs compress2/uncompress on the same string. These are the one-shot
//   calls a zlib user makes for a string in memory, and level 1 is zlib's fastest, the nearest
//   to LZW's single pass. This is the codec's own speed; times are wall-clock. Each TLzw
//   object copies the string it is given (its interface keeps its own input); the peer pays for
//   clearing its output area. For one record, compress2 sets up its state on every call, which
//   a user of many short messages would avoid, so that row flatters TLzw.
// - compress of ncompress (LZW as well, up to 16 bits), the program that does what TLzw does:
//   both sides run as a child process in the same way, with the data in an in-memory file on
//   stdin and a pipe on stdout. ".../qv" is this program started again as a filter
//   ("--lzw-filter compress|expand": read stdin into a string, hand it to TLzw, write the result
//   to stdout), ".../peer" is "compress -c" or "compress -dc"; each side expands its own
//   compressed form. The time is the child's CPU time (user and system, from wait4) for the
//   whole process: start-up, reading, coding, writing. CPU time rather than wall time keeps
//   other load on the machine out of the figure. TLzw works from memory to memory and holds its
//   whole input and output, which ncompress, streaming through fixed buffers, does not need.
//   These rows are printed as information, not held against a goal: what they measure beyond
//   the codec is mostly the first touch of the filter's whole output string (the kernel
//   clearing and mapping fresh pages for tens of MB), which a program that streams through
//   small buffers never pays, so they compare ways of holding data rather than the two codecs.
//   The in-process rows against zlib are the codec's comparison.
//
// Counters: "ratio" is compressed size / original size. The process rows add "peak_MB", the
// child's maximum resident set as GNU time reports it (package time; the figure of wait4 would
// include this program's own peak, which a child started from it keeps until it runs the new
// program), "startup_MB", that of the same program run on an empty input (what it holds
// before it reads anything), and "io_MB", input plus output size: the memory of the coding
// itself is peak_MB - startup_MB - io_MB.
#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_main.h"
#include "util/lzw.h"

extern char** environ;

namespace {

constexpr size_t kDataSize = 4 << 20;
constexpr size_t kLargeDataSize = 40 << 20;

// Record lines as the business modules write them: field names repeat, values vary.
std::string TextData(size_t size) {
  // Narrative words, three of them GBK ("工资", "转账", "利息").
  static const char* const kWords[] = {
      "payment", "salary",           "transfer",         "refund",           "loan",   "interest", "branch",
      "charge",  "\xB9\xA4\xD7\xCA", "\xD7\xAA\xD5\xCB", "\xC0\xFB\xCF\xA2", "balance"};
  static const char* const kCurrencies[] = {"10", "13", "14", "21", "27", "43"};
  std::mt19937 random(42);
  std::string text;
  while (text.size() < size) {
    text += "ACCNBR=6225" + std::to_string(10000000 + random() % 400) + std::to_string(random() % 10000);
    text += " ;CCYNBR=" + std::string(kCurrencies[random() % 6]);
    text += " ;TRSAMT=" + std::to_string(random() % 1000000) + "." + std::to_string(10 + random() % 90);
    const uint32_t month = 1 + random() % 12;
    const uint32_t day = 1 + random() % 28;
    text += " ;TRSDAT=2024" + std::string(month < 10 ? "0" : "") + std::to_string(month) +
            (day < 10 ? "0" : "") + std::to_string(day);
    text += " ;NARTXT=";
    for (uint32_t w = 0, n = 1 + random() % 5; w < n; ++w)
      text += std::string(w ? " " : "") + kWords[random() % 12];
    text += " ;\r\n";
  }
  text.resize(size);
  return text;
}

// Fixed-size binary records: a running number, a date, an amount, a currency code, an account
// from a small set and a few flags, little-endian.
std::string BinaryData() {
  std::mt19937 random(7);
  std::vector<uint64_t> accounts(300);
  for (uint64_t& a : accounts) a = (uint64_t{random()} << 32) | random();
  std::string data;
  uint32_t date = 20240101;
  for (uint32_t number = 0; data.size() < kDataSize; ++number) {
    if (random() % 500 == 0) ++date;
    const uint64_t amount = random() % 3 == 0 ? random() % 100000 : random() % 100000000;
    const char* currency = random() % 4 ? "CNY" : "USD";
    const uint64_t account = accounts[random() % accounts.size()];
    const uint32_t flags = random() % 8;
    char record[40] = {};
    std::memcpy(record, &number, 4);
    std::memcpy(record + 4, &date, 4);
    std::memcpy(record + 8, &amount, 8);
    std::memcpy(record + 16, currency, 3);
    std::memcpy(record + 20, &account, 8);
    std::memcpy(record + 28, &flags, 4);
    data.append(record, sizeof record);
  }
  data.resize(kDataSize);
  return data;
}

// 0: text, 1: binary, 2: one record line of the text (the cost of a short message), 3: 40 MB
// of text.
enum Kind { kText, kBinary, kRecord, kLargeText, kKinds };

const std::string& Data(int kind) {
  switch (kind) {
    case kText: {
      static const std::string text = TextData(kDataSize);
      return text;
    }
    case kBinary: {
      static const std::string binary = BinaryData();
      return binary;
    }
    case kRecord: {
      static const std::string record = Data(kText).substr(0, Data(kText).find('\n') + 1);
      return record;
    }
    default: {
      static const std::string large = TextData(kLargeDataSize);
      return large;
    }
  }
}

std::string SelfPath() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  path.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return path;
}

// The input of a child process: an in-memory file, read from its start by each child.
class InputFile {
 public:
  explicit InputFile(const std::string& data) : fd_(memfd_create("lzw-bench-input", MFD_CLOEXEC)) {
    for (size_t done = 0; fd_ >= 0 && done < data.size();) {
      const ssize_t n = write(fd_, data.data() + done, data.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  ~InputFile() {
    if (fd_ >= 0) close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Runs args as a child process with the file on its stdin and a pipe on its stdout; collects
// what it writes. Returns the exit status, or -1 when the child cannot be started; cpuSeconds
// receives the child's user and system time.
int RunChild(const std::vector<std::string>& args, const InputFile& input, std::string& output,
             double* cpuSeconds = nullptr) {
  int out[2];
  if (input.fd() < 0 || lseek(input.fd(), 0, SEEK_SET) != 0 || pipe2(out, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.fd(), 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  output.clear();
  char buffer[1 << 16];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (cpuSeconds) {
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The maximum resident set in MB of args run with input on stdin, as GNU time measures it; 0
// when time cannot be run.
double PeakMegabytes(const std::vector<std::string>& args, const std::string& input) {
  char path[] = "/tmp/lzw-bench-peak-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  close(fd);
  std::vector<std::string> timed = {"time", "-f", "%M", "-o", path};
  timed.insert(timed.end(), args.begin(), args.end());
  std::string output;
  double peak = 0;
  if (RunChild(timed, InputFile(input), output) >= 0) {
    // The last line holds the figure in KB (a line about the exit status may come first).
    std::ifstream report(path);
    for (std::string line; std::getline(report, line);) {
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
        peak = std::stod(line) / 1024;
    }
  }
  unlink(path);
  return peak;
}

// The filter side of the subprocess pairs: stdin through TLzw to stdout. The input string is
// handed over to TLzw, as a program that reads a file to code it would do.
int RunFilter(const std::string& op) {
  // Sized from the file on stdin when there is one, so that the input is read in one piece.
  std::string input;
  struct stat info {};
  if (fstat(0, &info) == 0 && S_ISREG(info.st_mode)) input.reserve(static_cast<size_t>(info.st_size));
  char buffer[1 << 16];
  for (ssize_t n; (n = read(0, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 1;
    input.append(buffer, static_cast<size_t>(n));
  }
  const std::string output =
      op == "compress" ? TLzw(1, std::move(input)).Compress() : TLzw(2, std::move(input)).Expand();
  for (size_t done = 0; done < output.size();) {
    const ssize_t n = write(1, output.data() + done, output.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return 1;
    done += static_cast<size_t>(n);
  }
  return 0;
}

void SetThroughput(benchmark::State& state, size_t original, size_t compressed) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(original));
  state.counters["ratio"] = static_cast<double>(compressed) / static_cast<double>(original);
}

std::string ZlibCompress(const std::string& input) {
  std::string out(compressBound(input.size()), '\0');
  uLongf size = out.size();
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(input.data()),
            input.size(), 1);
  out.resize(size);
  return out;
}

void CompressQv(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  size_t size = 0;
  for (auto _ : state) {
    const std::string out = TLzw(1, input).Compress();
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input.size(), size);
}

void CompressZlib(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  size_t size = 0;
  for (auto _ : state) {
    const std::string out = ZlibCompress(input);
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input.size(), size);
}

void ExpandQv(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  const std::string packed = TLzw(1, input).Compress();
  for (auto _ : state) {
    const std::string out = TLzw(2, packed).Expand();
    if (out.size() != input.size()) state.SkipWithError("round trip failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input.size(), packed.size());
}

void ExpandZlib(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  const std::string packed = ZlibCompress(input);
  for (auto _ : state) {
    std::string out(input.size(), '\0');
    uLongf size = out.size();
    uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
               packed.size());
    if (size != input.size()) state.SkipWithError("round trip failed");
    benchmark::DoNotOptimize(out.data());
  }
  SetThroughput(state, input.size(), packed.size());
}

std::vector<std::string> QvFilter(const char* op) { return {SelfPath(), "--lzw-filter", op}; }

// One child process per iteration; compress's exit status 2 means "output not smaller".
void RunChildBenchmark(benchmark::State& state, const std::vector<std::string>& args,
                       const std::string& input, size_t original, size_t compressed, size_t expectedOutput) {
  const InputFile file(input);
  std::string output;
  for (auto _ : state) {
    double cpuSeconds = 0;
    const int status = RunChild(args, file, output, &cpuSeconds);
    state.SetIterationTime(cpuSeconds);
    if ((status != 0 && status != 2) || (expectedOutput != 0 && output.size() != expectedOutput)) {
      state.SkipWithError(("child failed: " + args[0]).c_str());
      return;
    }
  }
  SetThroughput(state, original, compressed ? compressed : output.size());
  state.counters["peak_MB"] = PeakMegabytes(args, input);
  state.counters["startup_MB"] = PeakMegabytes(args, std::string());
  state.counters["io_MB"] = static_cast<double>(input.size() + output.size()) / (1 << 20);
}

void CompressProcessQv(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  RunChildBenchmark(state, QvFilter("compress"), input, input.size(), 0, 0);
}

void CompressProcessNcompress(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  RunChildBenchmark(state, {"compress", "-c"}, input, input.size(), 0, 0);
}

void ExpandProcessQv(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  const std::string packed = TLzw(1, input).Compress();
  RunChildBenchmark(state, QvFilter("expand"), packed, input.size(), packed.size(), input.size());
}

void ExpandProcessNcompress(benchmark::State& state, int kind) {
  const std::string& input = Data(kind);
  std::string packed;
  if (RunChild({"compress", "-c"}, InputFile(input), packed) < 0) {
    state.SkipWithError("compress (package ncompress) cannot be run");
    return;
  }
  RunChildBenchmark(state, {"compress", "-dc"}, packed, input.size(), packed.size(), input.size());
}

void Register() {
  const char* const kinds[] = {"text", "binary", "record", "text40"};
  struct Pair {
    const char* name;
    void (*qv)(benchmark::State&, int);
    void (*peer)(benchmark::State&, int);
    bool process;
  };
  const Pair pairs[] = {
      {"compress.zlib1", CompressQv, CompressZlib, false},
      {"expand.zlib1", ExpandQv, ExpandZlib, false},
      {"compress.ncompress", CompressProcessQv, CompressProcessNcompress, true},
      {"expand.ncompress", ExpandProcessQv, ExpandProcessNcompress, true},
  };
  for (int kind = 0; kind < kKinds; ++kind) {
    for (const Pair& pair : pairs) {
      // A process for one record would measure start-up only; 40 MB is there for the processes.
      if ((kind == kRecord && pair.process) || (kind == kLargeText && !pair.process)) continue;
      const std::string name = std::string(kinds[kind]) + "." + pair.name;
      for (auto* b : {benchmark::RegisterBenchmark((name + "/qv").c_str(), pair.qv, kind),
                      benchmark::RegisterBenchmark((name + "/peer").c_str(), pair.peer, kind)}) {
        if (pair.process) {
          b->UseManualTime();
        } else {
          b->UseRealTime();
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--lzw-filter") == 0) return RunFilter(argv[2]);
  Register();
  return qvbench::RunBenchmarks(argc, argv);
}
