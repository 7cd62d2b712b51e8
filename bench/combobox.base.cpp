// Filling a sorted combo box from a record.
//
// "Init record <n>": TQVComboBox::Init (record, false) with AutoSort of a record of n fields whose
// values are n texts drawn from n/2 distinct ones in random order (qv), against collecting the
// same values into a vector and std::sort plus std::unique of it (peer). Both give the same list;
// the combo box also clears its items, keeps the added-text list and puts each text into its
// items twice (the fill, then the sorted list). The peer is fair as a floor: it makes the same
// sorted list of distinct texts with the standard algorithms and nothing else. A ratio that
// stays the same from 10000 to 100000 texts shows the fill is n log n like the peer; it must
// stay below 3.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "components/qvcombobox.h"
#include "core/qvproperty.h"

namespace {

QVProperty MakeRecord(int count) {
  std::mt19937 random(7);
  QVProperty record;
  for (int i = 0; i < count; ++i) {
    const std::string key = "K" + std::to_string(1000000 + i);
    record[key] = "customer-" + std::to_string(random() % static_cast<unsigned>(count / 2)) + "-branch";
  }
  return record;
}

void InitQv(benchmark::State& state) {
  const QVProperty record = MakeRecord(static_cast<int>(state.range(0)));
  TQVComboBox combo(nullptr);
  combo.SetAutoSort(true);
  for (auto _ : state) {
    combo.Init(record, false);
    benchmark::DoNotOptimize(combo.Items()->Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void InitPeer(benchmark::State& state) {
  const QVProperty record = MakeRecord(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> texts;
    texts.reserve(record.size());
    for (const auto& [key, value] : record) texts.push_back(value);
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(InitQv)->Name("Init record/qv")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(InitPeer)->Name("Init record/peer")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
QV_BENCHMARK_MAIN();
