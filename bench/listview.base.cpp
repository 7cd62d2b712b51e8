// Filling a list view from records and reading its rows back.
//
// "Add records <n>": TQVListView::Add (records, captions) of n records of ten fields under ten
// captions into a new list view of ten columns (qv), against filling a
// std::vector<std::vector<std::string>> with the same records' values under the same names (peer).
// The list also writes "_index" into each record and keeps a row object per record.
// "Get records <n>": TQVListView::Get (records, captions, false) of every row of that list into
// fresh records (qv), against building the same records from the vector of rows (peer).
// Each side runs its operation once before the timing, so that both are measured on memory the
// process already holds (the first touch of fresh pages is the machine's cost, large and uneven
// on a shared virtual machine, not the list's). A ratio that stays the same from 10000 to 100000
// records shows both are linear; it must stay within 3.
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "components/qvlistview.h"
#include "core/qvproperty.h"

namespace {

constexpr int kFields = 10;

std::string FieldName(int field) { return "F" + std::to_string(field); }

QVString Captions() {
  std::string captions;
  for (int f = 0; f < kFields; ++f) captions += (f == 0 ? "" : "; ") + FieldName(f);
  return captions;
}

std::string ColumnsText() {
  std::string columns;
  for (int f = 0; f < kFields; ++f) columns += (f == 0 ? "" : "; ") + FieldName(f) + ":80:L";
  return columns;
}

QVPropertyVector MakeRecords(int count) {
  QVPropertyVector records;
  records.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    QVProperty& record = records.emplace_back();
    for (int f = 0; f < kFields; ++f) record[FieldName(f)] = "value-" + std::to_string(i) + "-" + std::to_string(f);
  }
  return records;
}

using Rows = std::vector<std::vector<std::string>>;

// The peer's fill: one row of the records' values under the captions per record.
Rows FillRows(const QVPropertyVector& records, const QVStringVector& captions) {
  Rows rows;
  rows.reserve(records.size());
  for (const QVProperty& record : records) {
    std::vector<std::string>& row = rows.emplace_back();
    row.reserve(captions.size());
    for (const QVString& caption : captions) row.push_back(record.GetValue(caption));
  }
  return rows;
}

// Runs fill once untimed, then once per timed iteration.
template <class Fill>
void Measure(benchmark::State& state, Fill fill) {
  fill();
  for (auto _ : state) fill();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void AddQv(benchmark::State& state) {
  QVPropertyVector records = MakeRecords(static_cast<int>(state.range(0)));
  const QVString captions = Captions();
  const std::string columns = ColumnsText();
  Measure(state, [&] {
    TQVListView list(nullptr);
    list.SetColumns(columns);
    list.Add(records, captions);
    benchmark::DoNotOptimize(list.Items()->Count());
  });
}

void AddPeer(benchmark::State& state) {
  const QVPropertyVector records = MakeRecords(static_cast<int>(state.range(0)));
  const QVStringVector captions(Captions(), "; ", false);
  Measure(state, [&] {
    Rows rows = FillRows(records, captions);
    benchmark::DoNotOptimize(rows.data());
  });
}

void GetQv(benchmark::State& state) {
  QVPropertyVector records = MakeRecords(static_cast<int>(state.range(0)));
  const QVString captions = Captions();
  TQVListView list(nullptr);
  list.SetColumns(ColumnsText());
  list.Add(records, captions);
  Measure(state, [&] {
    QVPropertyVector read;
    list.Get(read, captions, false);
    benchmark::DoNotOptimize(read.data());
  });
}

void GetPeer(benchmark::State& state) {
  const QVPropertyVector records = MakeRecords(static_cast<int>(state.range(0)));
  const QVStringVector captions(Captions(), "; ", false);
  const Rows rows = FillRows(records, captions);
  Measure(state, [&] {
    QVPropertyVector read;
    read.reserve(rows.size());
    for (const std::vector<std::string>& row : rows) {
      QVProperty& record = read.emplace_back();
      for (size_t i = 0; i < row.size(); ++i) record[captions[i]] = row[i];
    }
    benchmark::DoNotOptimize(read.data());
  });
}

}  // namespace

BENCHMARK(AddQv)->Name("Add records/qv")->Arg(10000)->Arg(100000);
BENCHMARK(AddPeer)->Name("Add records/peer")->Arg(10000)->Arg(100000);
BENCHMARK(GetQv)->Name("Get records/qv")->Arg(10000)->Arg(100000);
BENCHMARK(GetPeer)->Name("Get records/peer")->Arg(10000)->Arg(100000);
QV_BENCHMARK_MAIN();
