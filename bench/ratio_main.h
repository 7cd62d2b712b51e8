// Main of a benchmark program that measures this project against a peer in the same run.
//
// Name each pair "<case>/qv" and "<case>/peer" (benchmark::RegisterBenchmark or ->Name()).
// After the usual console table the program prints, per case, both wall times in nanoseconds
// (whatever unit the console table uses for the case) and the ratio qv/peer (below 1 means
// this project is faster), then both CPU times in nanoseconds and their ratio (the calling
// thread's CPU, or the whole process's for a case that measures it).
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

// A run's CPU time per iteration in nanoseconds.
inline double CpuNanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedCPUTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
      if (side == "qv" || side == "peer") times_[key][side] = {Nanoseconds(run), CpuNanoseconds(run)};
    }
  }

  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    std::printf("\n%-40s %14s %14s %8s %14s %14s %8s\n", "case", "qv (ns)", "peer (ns)", "qv/peer",
                "qv cpu (ns)", "peer cpu (ns)", "cpu q/p");
    for (const auto& [key, sides] : times_) {
      auto qv = sides.find("qv");
      auto peer = sides.find("peer");
      if (qv == sides.end() || peer == sides.end() || peer->second.wall == 0) continue;
      const double cpuRatio = peer->second.cpu == 0 ? 0 : qv->second.cpu / peer->second.cpu;
      std::printf("%-40s %14.0f %14.0f %8.2f %14.0f %14.0f %8.2f\n", key.c_str(), qv->second.wall,
                  peer->second.wall, qv->second.wall / peer->second.wall, qv->second.cpu, peer->second.cpu,
                  cpuRatio);
    }
  }

 private:
  struct Times {
    double wall = 0;
    double cpu = 0;
  };
  std::map<std::string, std::map<std::string, Times>> times_;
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
