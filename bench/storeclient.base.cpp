// The store client against the tessera stand-in, loaded as the library loads it, against an
// in-process peer: a mutex-guarded std::unordered_map of the same keys for typed values, and a
// mutex-guarded map of whole containers (copied in and out, no text forms) for maps and record
// sections. The map and record cases run at 1000 and 10000 items to show linear time. The peer
// is fair as a floor: nothing a program could use instead crosses modules the way the shared
// store does, so the ratio is the price of the library boundary and the text forms.
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/ratio_main.h"
#include "tests/support/libraryglobals.h"
#include "bridges/storeclient.h"

namespace {

constexpr int kKeys = 64;

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("SYS:BASE:BENCHKEY" + std::to_string(i));
  return keys;
}

STLUtil::StringMap MakeMap(int64_t items) {
  STLUtil::StringMap map;
  for (int64_t i = 0; i < items; ++i) map["FIELD" + std::to_string(i)] = "value " + std::to_string(i * 7);
  return map;
}

STLUtil::RecordList MakeRecords(int64_t items) {
  STLUtil::RecordList records;
  for (int64_t i = 0; i < items; ++i) {
    records.push_back(
        {{"CODE", "C" + std::to_string(i)}, {"NBR", std::to_string(i % 97)}, {"NAME", "currency"}});
  }
  return records;
}

// The peer: one lock around a map of the same keys.
template <class Value>
class GuardedMap {
 public:
  void Set(const std::string& key, const Value& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    values_[key] = value;
  }
  Value Get(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return values_.find(key)->second;
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, Value> values_;
};

void SetGetIntQv(benchmark::State& state) {
  testsupport::ProcessStore();
  const std::vector<std::string> keys = Keys();
  int32_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<size_t>(i) % kKeys];
    StoreSetInt(key, i);
    benchmark::DoNotOptimize(StoreGetInt(key));
    ++i;
  }
}

void SetGetIntPeer(benchmark::State& state) {
  const std::vector<std::string> keys = Keys();
  GuardedMap<int32_t> peer;
  int32_t i = 0;
  for (auto _ : state) {
    const std::string& key = keys[static_cast<size_t>(i) % kKeys];
    peer.Set(key, i);
    benchmark::DoNotOptimize(peer.Get(key));
    ++i;
  }
}

void MapQv(benchmark::State& state) {
  testsupport::ProcessStore();
  const STLUtil::StringMap map = MakeMap(state.range(0));
  for (auto _ : state) {
    StoreSetMap("SYS:BENCH:MAP", map);
    benchmark::DoNotOptimize(StoreGetMap("SYS:BENCH:MAP"));
  }
  state.SetComplexityN(state.range(0));
}

void MapPeer(benchmark::State& state) {
  const STLUtil::StringMap map = MakeMap(state.range(0));
  GuardedMap<STLUtil::StringMap> peer;
  for (auto _ : state) {
    peer.Set("SYS:BENCH:MAP", map);
    benchmark::DoNotOptimize(peer.Get("SYS:BENCH:MAP"));
  }
  state.SetComplexityN(state.range(0));
}

// A record area written once, then the records of its section read: what the reference-data
// lookups do on every question.
void RecordsQv(benchmark::State& state) {
  testsupport::ProcessStore();
  TIniPlus area;
  area.SetVecProperty("CURRENCY", MakeRecords(state.range(0)));
  StoreSetIniPlus("SYS:BENCH:RECORDS", area);
  STLUtil::RecordList records;
  for (auto _ : state) {
    StoreGetRecords("SYS:BENCH:RECORDS", "CURRENCY", records);
    benchmark::DoNotOptimize(records);
  }
  state.SetComplexityN(state.range(0));
}

void RecordsPeer(benchmark::State& state) {
  GuardedMap<STLUtil::RecordList> peer;
  peer.Set("SYS:BENCH:RECORDS", MakeRecords(state.range(0)));
  STLUtil::RecordList records;
  for (auto _ : state) {
    records = peer.Get("SYS:BENCH:RECORDS");
    benchmark::DoNotOptimize(records);
  }
  state.SetComplexityN(state.range(0));
}

// A record area written whole.
void RecordAreaQv(benchmark::State& state) {
  testsupport::ProcessStore();
  TIniPlus area;
  area.SetVecProperty("CURRENCY", MakeRecords(state.range(0)));
  for (auto _ : state) StoreSetIniPlus("SYS:BENCH:AREA", area);
  state.SetComplexityN(state.range(0));
}

void RecordAreaPeer(benchmark::State& state) {
  GuardedMap<TIniPlus> peer;
  TIniPlus area;
  area.SetVecProperty("CURRENCY", MakeRecords(state.range(0)));
  for (auto _ : state) peer.Set("SYS:BENCH:AREA", area);
  state.SetComplexityN(state.range(0));
}

BENCHMARK(SetGetIntQv)->Name("setget_int/qv");
BENCHMARK(SetGetIntPeer)->Name("setget_int/peer");
BENCHMARK(MapQv)->Name("map/qv")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(MapPeer)->Name("map/peer")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(RecordsQv)->Name("records/qv")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(RecordsPeer)->Name("records/peer")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(RecordAreaQv)->Name("record_area/qv")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);
BENCHMARK(RecordAreaPeer)->Name("record_area/peer")->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace

QV_BENCHMARK_MAIN()
