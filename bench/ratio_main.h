// Main of a benchmark program that measures this project against a peer in the same run.
//
// Name each pair "<case>/qv" and "<case>/peer" (benchmark::RegisterBenchmark or ->Name()).
// After the usual console table the program prints, per case, both times in nanoseconds
// (whatever unit the console table uses for the case) and the ratio qv/peer (below 1 means
// this project is faster).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qvbench {

// A run's wall time per iteration in nanoseconds, whatever unit the run reports in.
inline double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.benchmark_name();
      size_t slash = name.find('/');
      if (slash == std::string::npos) continue;
      std::string side = name.substr(slash + 1);
      std::string key = name.substr(0, slash);
      size_t extra = side.find('/');
      if (extra != std::string::npos) {
        key += side.substr(extra);
        side = side.substr(0, extra);
      }
      if (side == "qv" || side == "peer") times_[key][side] = Nanoseconds(run);
    }
  }

  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    std::printf("\n%-40s %14s %14s %8s\n", "case", "qv (ns)", "peer (ns)", "qv/peer");
    for (const auto& [key, sides] : times_) {
      auto qv = sides.find("qv");
      auto peer = sides.find("peer");
      if (qv == sides.end() || peer == sides.end() || peer->second == 0) continue;
      std::printf("%-40s %14.0f %14.0f %8.2f\n", key.c_str(), qv->second, peer->second,
                  qv->second / peer->second);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> times_;
};

// Runs the registered benchmarks with the ratio report; returns the exit code for main.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace qvbench

#define QV_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return qvbench::RunBenchmarks(argc, argv); }
