// The registry with many entries: reading and changing a key of n values, and a key of n
// sub-keys that the file lists in descending order, for n = 10000 and 100000. After the ratio
// table the program prints each case's growth from 10000 to 100000 entries: about 10 when the
// time grows linearly, about 12 for n log n.
//
// The peer is a std::map of the same entries under their lower-cased names, read from the same
// file text line by line and, for a change, written back whole through the same file funnel
// (ReplaceWholeFile): the least any keyed store of these entries in that file does. It is fair
// as a floor: it does none of what a registry call must (check the file for another writer's
// change at every call, keep values in the order they were set, handles, the text form's
// quoting), so the ratio shows what that costs and the growth shows that nothing in it is worse
// than the map's own n log n.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/ratio_main.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/regfile.h"
#include "platform/registry.h"

namespace {

using namespace platform;

constexpr char kBenchKey[] = "SOFTWARE\\Bench";

// The scratch folder of the run, removed at the end.
class Scratch {
 public:
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qvbench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
  }
  ~Scratch() { RemoveTree(folder_, true); }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
};

Scratch& ScratchFolder() {
  static Scratch scratch;
  return scratch;
}

std::string ValueName(int i) { return "Value" + std::to_string(100000 + i); }
std::string KeyName(int i) { return "Key" + std::to_string(100000 + i); }

// The text of a registry with n values in the bench key, or n sub-keys of it in descending
// order (each with one value), as a hand-made or merged file may list them.
std::string RegistryText(int n, bool keys) {
  std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\" + std::string(kBenchKey) + "]\r\n";
  if (!keys) {
    for (int i = 0; i < n; ++i) text += "\"" + ValueName(i) + "\"=\"text of " + std::to_string(i) + "\"\r\n";
    return text;
  }
  text += "\r\n";
  for (int i = n - 1; i >= 0; --i) {
    text += "[HKEY_LOCAL_MACHINE\\" + std::string(kBenchKey) + "\\" + KeyName(i) + "]\r\n\"v\"=\"x\"\r\n\r\n";
  }
  return text;
}

// Two files of the same text: reading them in turn makes the registry read and parse anew.
struct Files {
  std::string first;
  std::string second;
};

const Files& RegistryFiles(int n, bool keys) {
  static std::map<std::pair<int, bool>, Files> made;
  auto [it, added] = made.try_emplace({n, keys});
  if (added) {
    const std::string stem = (keys ? "keys-" : "values-") + std::to_string(n);
    it->second = {ScratchFolder().File(stem + "-a.reg"), ScratchFolder().File(stem + "-b.reg")};
    const std::string text = RegistryText(n, keys);
    if (!ReplaceWholeFile(it->second.first, text) || !ReplaceWholeFile(it->second.second, text)) std::abort();
  }
  return it->second;
}

HKEY OpenBenchKey() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kBenchKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) std::abort();
  return key;
}

// The peer: the entries of the same text in a std::map under their lower-cased names (a
// value's name and data, or a sub-key's name), written back as the same kind of text.
using PeerMap = std::map<std::string, std::string>;

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

PeerMap PeerRead(const std::string& path, bool keys) {
  std::string text;
  if (!ReadWholeFile(path, text)) std::abort();
  PeerMap map;
  const std::string prefix = "[HKEY_LOCAL_MACHINE\\" + std::string(kBenchKey) + "\\";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    start = end + 2;
    if (keys && line.starts_with(prefix)) {
      const std::string_view name = line.substr(prefix.size(), line.size() - prefix.size() - 1);
      map.try_emplace(Lower(name), std::string(name));
    } else if (!keys && line.starts_with("\"")) {
      const size_t close = line.find('"', 1);
      map.insert_or_assign(Lower(line.substr(1, close - 1)), std::string(line.substr(close + 2)));
    }
  }
  return map;
}

void PeerWrite(const std::string& path, const PeerMap& map, bool keys) {
  std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\" + std::string(kBenchKey) + "]\r\n";
  for (const auto& [name, entry] : map) {
    if (keys) {
      text += "\r\n[HKEY_LOCAL_MACHINE\\" + std::string(kBenchKey) + "\\" + entry + "]\r\n\"v\"=\"x\"\r\n";
    } else {
      text += "\"" + name + "\"=" + entry + "\r\n";
    }
  }
  if (!ReplaceWholeFile(path, text)) std::abort();
}

// Reads a registry of n values and looks every value up by its name in upper case.
void ValuesRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Files& files = RegistryFiles(n, false);
  bool second = false;
  for (auto _ : state) {
    SetRegistryFile((second = !second) ? files.second : files.first);
    HKEY key = OpenBenchKey();
    std::string data;
    for (int i = 0; i < n; ++i) {
      if (RegQueryValueEx(key, Lower(ValueName(i)).c_str(), nullptr, &data) != ERROR_SUCCESS) std::abort();
    }
    RegCloseKey(key);
  }
}

void ValuesReadPeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Files& files = RegistryFiles(n, false);
  for (auto _ : state) {
    const PeerMap map = PeerRead(files.first, false);
    for (int i = 0; i < n; ++i) {
      if (map.find(Lower(ValueName(i))) == map.end()) std::abort();
    }
  }
}

// Changes one value of a registry of n values: the file is read again and rewritten whole.
void ValuesChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SetRegistryFile(RegistryFiles(n, false).first);
  HKEY key = OpenBenchKey();
  int round = 0;
  for (auto _ : state) {
    const std::string text = "changed " + std::to_string(round++);
    if (RegSetValueEx(key, ValueName(n / 2).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                      static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS) {
      std::abort();
    }
  }
  RegCloseKey(key);
}

void ValuesChangePeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& path = RegistryFiles(n, false).second;
  int round = 0;
  for (auto _ : state) {
    PeerMap map = PeerRead(path, false);
    map[Lower(ValueName(n / 2))] = "\"changed " + std::to_string(round++) + "\"";
    PeerWrite(path, map, false);
  }
}

// Reads a registry of n sub-keys listed in descending order, enumerates them and opens each.
void KeysRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Files& files = RegistryFiles(n, true);
  bool second = false;
  for (auto _ : state) {
    SetRegistryFile((second = !second) ? files.second : files.first);
    HKEY bench = OpenBenchKey();
    std::string name;
    for (DWORD i = 0; RegEnumKeyEx(bench, i, name) == ERROR_SUCCESS; ++i) {
      HKEY key = nullptr;
      if (RegOpenKeyEx(bench, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) std::abort();
      RegCloseKey(key);
    }
    RegCloseKey(bench);
  }
}

void KeysReadPeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Files& files = RegistryFiles(n, true);
  for (auto _ : state) {
    const PeerMap map = PeerRead(files.first, true);
    for (const auto& [folded, name] : map) {
      if (map.find(Lower(name)) == map.end()) std::abort();
    }
  }
}

// Adds one sub-key to a registry of n sub-keys and removes it again: two rewrites.
void KeysChange(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SetRegistryFile(RegistryFiles(n, true).first);
  HKEY bench = OpenBenchKey();
  for (auto _ : state) {
    HKEY added = nullptr;
    if (RegCreateKeyEx(bench, "Key0", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &added,
                       nullptr) != ERROR_SUCCESS) {
      std::abort();
    }
    RegCloseKey(added);
    if (RegDeleteKey(bench, "Key0") != ERROR_SUCCESS) std::abort();
  }
  RegCloseKey(bench);
}

void KeysChangePeer(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string& path = RegistryFiles(n, true).second;
  for (auto _ : state) {
    PeerMap map = PeerRead(path, true);
    map.try_emplace("key0", "Key0");
    PeerWrite(path, map, true);
    map = PeerRead(path, true);
    map.erase("key0");
    PeerWrite(path, map, true);
  }
}

void Sizes(benchmark::internal::Benchmark* bench) { bench->Arg(10000)->Arg(100000); }

BENCHMARK(ValuesRead)->Name("values_read/qv")->Apply(Sizes);
BENCHMARK(ValuesReadPeer)->Name("values_read/peer")->Apply(Sizes);
BENCHMARK(ValuesChange)->Name("values_change/qv")->Apply(Sizes);
BENCHMARK(ValuesChangePeer)->Name("values_change/peer")->Apply(Sizes);
BENCHMARK(KeysRead)->Name("keys_read/qv")->Apply(Sizes);
BENCHMARK(KeysReadPeer)->Name("keys_read/peer")->Apply(Sizes);
BENCHMARK(KeysChange)->Name("keys_change/qv")->Apply(Sizes);
BENCHMARK(KeysChangePeer)->Name("keys_change/peer")->Apply(Sizes);

// The ratio report, then each case's growth from the smallest to the largest size.
class GrowthReporter : public qvbench::RatioReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    qvbench::RatioReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      const size_t last = name.rfind('/');
      if (last == std::string::npos) continue;
      times_[name.substr(0, last)][std::stol(name.substr(last + 1))] = qvbench::Nanoseconds(run);
    }
  }

  void Finalize() override {
    qvbench::RatioReporter::Finalize();
    std::printf("\n%-40s %14s %14s %8s\n", "case (ns at 10000 and 100000 entries)", "10000", "100000",
                "growth");
    for (const auto& [name, bySize] : times_) {
      if (bySize.size() < 2 || bySize.begin()->second == 0) continue;
      const double small = bySize.begin()->second;
      const double large = bySize.rbegin()->second;
      std::printf("%-40s %14.0f %14.0f %8.1f\n", name.c_str(), small, large, large / small);
    }
  }

 private:
  std::map<std::string, std::map<long, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GrowthReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
