// The log's lines per second against a program that appends the same bytes per line itself.
//
//   line/{qv,peer}            a typical line, no password, the default limit of 2000000 bytes
//                             (the store reads, the lock, the time, Base64, the cut when due)
//   line_encrypted/{qv,peer}  the same with the log password (mode 513 through the crypto wrapper
//                             and the QVCrypt stand-in)
//   cipher/{qv,peer}          the cipher of one line alone (the crypto wrapper and the QVCrypt
//                             stand-in), against the peer's append: its share of a line's cost,
//                             not a peer doing the same work
//   base64/{qv,peer}          Base64 of one line alone, the same way
//   at_limit/{qv,peer}        a limit of 64 KB, so that the file is cut every few hundred lines
//   trim_rate                 lines written at a 64 KB limit; counters: cuts per 1000 lines and
//                             lines per cut (a file that hovers at its limit must not be cut on
//                             every line)
//   far_over/{qv,peer}        one line into a log far over its limit (a sparse 64 MB, then 2 MB
//                             of lines, at the default limit), made anew before each line: the
//                             cut reads the tail it keeps, whatever lies before it
//
// The peer is the least a program does that writes each line so that it is in the file when
// the call returns: open the file for appending, write the line, close it (three system calls),
// with the line's bytes made once beforehand. It is fair because the log must do at least that
// much for each line too, and the ratio shows what the log's own work (configuration, time,
// cipher, Base64, the locks that keep lines of several threads and processes whole) adds. At
// the limit the peer does the log's work on the file as well: when its file (whose size it
// counts) passes the limit it reads its tail from the middle of the limit (or, far over it, from
// the first place a line that fits in the limit may begin), keeps the lines after the first CR LF
// there, and writes them to a temporary file renamed over the old one (the same funnel the log
// uses, flushed to disk), so that both sides keep the newer lines the same way and read as much.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "bench/ratio_main.h"
#include "bridges/globals.h"
#include "bridges/logfile.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/base64.h"
#include "platform/module.h"
#include "platform/paths.h"
#include "tests/support/libraryglobals.h"
#include "tests/support/tempdir.h"

namespace {

constexpr char kMessage[] = "g_QVCom->pInitCom()...";
constexpr char kStep[] = "CreateCommRoute()";
constexpr char kPassword[] = "Gm4TqL8vRcW2nYd7HsKp";
constexpr uint64_t kPeerLimit = 2000000;

// The folder of the run's log files.
const testsupport::TempDir& Files() {
  static const testsupport::TempDir folder;
  return folder;
}

// The log's configuration, with a fresh file; the crypto wrapper built once.
void Configure(const char* file, const char* maxSize, bool encrypted) {
  testsupport::ProcessStore();
  if (g_QVCrypt == nullptr) {
    platform::HMODULE module = platform::LoadLibrary(QVCRYPT_LIBRARY);
    if (module == nullptr) std::abort();
    g_QVCrypt = new TQVCrypt(module, "Bench");
  }
  const std::string path = Files().File(file);
  std::filesystem::remove(path);
  StoreSetMap(storekeys::kBaseLogCfg, {{storekeys::kLogCfgId, "NotLogin"},
                                       {storekeys::kLogCfgLogPath, path},
                                       {storekeys::kLogCfgPassword, encrypted ? kPassword : ""},
                                       {storekeys::kLogCfgMaxSize, maxSize}});
}

// The line the log makes of the message, and the stored line it writes: its bytes, for the peer.
const std::string& PlainLine() {
  static const std::string line =
      "[2009:03:15: 14:07:09][NotLogin][INFO][" + std::string(kStep) + "]" + kMessage;
  return line;
}

const std::string& StoredLine() {
  static const std::string line = Base64::Encode(PlainLine()) + "\r\n";
  return line;
}

// The peer's cut of its file of size bytes over the limit: the lines after the first CR LF in
// its tail from the middle of the limit, or from the first place a line that fits in the limit
// may begin when that lies further on; the new size.
uint64_t PeerCut(const std::string& path, uint64_t size, uint64_t limit) {
  const uint64_t from = std::max(limit / 2, size > limit + 2 ? size - limit - 2 : 0);
  std::string tail(size - from, '\0');
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 ||
      pread(fd, tail.data(), tail.size(), static_cast<off_t>(from)) != static_cast<ssize_t>(tail.size())) {
    std::abort();
  }
  close(fd);
  const size_t cut = tail.find("\r\n");
  if (cut == std::string::npos || cut + 2 >= tail.size()) return size;
  if (!platform::ReplaceWholeFile(path, std::string_view(tail).substr(cut + 2))) std::abort();
  return tail.size() - cut - 2;
}

// The peer's line: open, append, close.
void PeerLine(const std::string& path) {
  const std::string& line = StoredLine();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0 || write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
  close(fd);
}

// The peer: open, append, close, as a program that logs a line without any of the log's steps;
// past the limit it keeps the newer lines as the log does.
void PeerAppend(benchmark::State& state, const char* file, uint64_t limit) {
  const std::string path = Files().File(file);
  std::filesystem::remove(path);
  uint64_t size = 0;
  for (auto _ : state) {
    if (size > limit) size = PeerCut(path, size, limit);
    PeerLine(path);
    size += StoredLine().size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A log far over the default limit at path: a hole of 64 MB (no bytes on disk), then 2 MB of lines.
void MakeFarOverLog(const std::string& path) {
  static const std::string lines = [] {
    std::string text;
    while (text.size() < 2000000) text += StoredLine();
    return text;
  }();
  std::filesystem::remove(path);
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0 || ftruncate(fd, 64 << 20) != 0 ||
      pwrite(fd, lines.data(), lines.size(), 64 << 20) != static_cast<ssize_t>(lines.size())) {
    std::abort();
  }
  close(fd);
}

void LogFarOver(benchmark::State& state) {
  Configure("farover.dat", "2000000", false);
  const std::string path = Files().File("farover.dat");
  for (auto _ : state) {
    state.PauseTiming();
    MakeFarOverLog(path);
    state.ResumeTiming();
    LogInfoAt(kMessage, kStep);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void PeerFarOver(benchmark::State& state) {
  const std::string path = Files().File("farover.peer");
  for (auto _ : state) {
    state.PauseTiming();
    MakeFarOverLog(path);
    state.ResumeTiming();
    PeerCut(path, std::filesystem::file_size(path), kPeerLimit);
    PeerLine(path);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void LogLines(benchmark::State& state, const char* file, const char* maxSize, bool encrypted) {
  Configure(file, maxSize, encrypted);
  for (auto _ : state) LogInfoAt(kMessage, kStep);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void Cipher(benchmark::State& state) {
  Configure("cipher.dat", "2000000", true);
  for (auto _ : state) benchmark::DoNotOptimize(g_QVCrypt->SymkeyEncrypt(PlainLine(), kPassword));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void Base64Line(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Base64::Encode(PlainLine()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void TrimRate(benchmark::State& state) {
  constexpr int kLines = 20000;
  Configure("rate.dat", "65536", false);
  const std::string path = Files().File("rate.dat");
  int64_t cuts = 0;
  for (auto _ : state) {
    uintmax_t last = 0;
    for (int i = 0; i < kLines; ++i) {
      LogInfoAt(kMessage, kStep);
      const uintmax_t size = std::filesystem::file_size(path);
      if (size < last) ++cuts;
      last = size;
    }
  }
  const double lines = static_cast<double>(state.iterations()) * kLines;
  state.counters["cuts_per_1000_lines"] = static_cast<double>(cuts) * 1000 / lines;
  state.counters["lines_per_cut"] = cuts == 0 ? 0 : lines / static_cast<double>(cuts);
}

}  // namespace

BENCHMARK_CAPTURE(LogLines, line, "line.dat", "2000000", false)->Name("line/qv");
BENCHMARK_CAPTURE(PeerAppend, line, "line.peer", kPeerLimit)->Name("line/peer");
BENCHMARK_CAPTURE(LogLines, encrypted, "encrypted.dat", "2000000", true)->Name("line_encrypted/qv");
BENCHMARK_CAPTURE(PeerAppend, encrypted, "encrypted.peer", kPeerLimit)->Name("line_encrypted/peer");
BENCHMARK(Cipher)->Name("cipher/qv");
BENCHMARK_CAPTURE(PeerAppend, cipher, "cipher.peer", kPeerLimit)->Name("cipher/peer");
BENCHMARK(Base64Line)->Name("base64/qv");
BENCHMARK_CAPTURE(PeerAppend, base64, "base64.peer", kPeerLimit)->Name("base64/peer");
BENCHMARK_CAPTURE(LogLines, at_limit, "limit.dat", "65536", false)->Name("at_limit/qv");
BENCHMARK_CAPTURE(PeerAppend, at_limit, "limit.peer", 65536)->Name("at_limit/peer");
BENCHMARK(TrimRate)->Name("trim_rate")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LogFarOver)->Name("far_over/qv")->Unit(benchmark::kMicrosecond);
BENCHMARK(PeerFarOver)->Name("far_over/peer")->Unit(benchmark::kMicrosecond);

QV_BENCHMARK_MAIN()
