// Sorting a list view by an amount column, and copying it to the clipboard.
//
// "Sort amounts 100000": TQVListView::ColClick on an amount column (Tag 2) of 100000 rows whose
// amounts are display texts ("1,234,567.89") in random order (qv), against std::stable_sort of
// the same amounts already read into 64-bit values, each with its row number (peer). The list's
// time includes reading every cell's amount once, which the peer was spared: the goal is a ratio
// within 3. Before each timed sort, both sides get the same random order back untimed (the list
// by a header click on a column of random keys, the peer by copying its keys in that order).
// "Copy to clipboard 100000": TQVListView::ExportToClipboard of 100000 rows of five columns, all
// selected, header included, onto the clipboard (qv), against joining the same cells with TAB and
// CR LF into one std::string (peer); goal within 1.5.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio_main.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "vcl/clipbrd.h"
#include "vcl/currency.h"

namespace {

constexpr int kRows = 100000;

// Row i: an account, an amount as the list shows it, and a random key.
struct Row {
  std::string account;
  std::string amount;
  std::string key;
};

std::vector<Row> MakeRows() {
  std::mt19937_64 random(41);
  std::vector<Row> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const int64_t cents = static_cast<int64_t>(random() % 1000000000000) - 100000000000;
    const std::string amount = Qvutil::FormatAmount(std::to_string(cents / 100) + "." +
                                                    std::to_string(100 + (cents < 0 ? -cents : cents) % 100).substr(1));
    rows.push_back({"A" + std::to_string(i), amount, std::to_string(random() % 1000000000)});
  }
  return rows;
}

void Fill(TQVListView& list, const std::vector<Row>& rows) {
  list.SetColumns("Account:100:L; Amount:100:R; Key:60:L");
  list.Columns()->Items(1)->SetTag(2);
  list.Columns()->Items(2)->SetTag(1);
  for (const Row& row : rows) list.Add(STLUtil::StringList{row.account, row.amount, row.key});
}

void SortQv(benchmark::State& state) {
  TQVListView list(nullptr);
  Fill(list, MakeRows());
  for (auto _ : state) {
    state.PauseTiming();
    list.ColClick(2);
    state.ResumeTiming();
    list.ColClick(1);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void SortPeer(benchmark::State& state) {
  std::vector<Row> rows = MakeRows();
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return std::stoll(a.key) < std::stoll(b.key); });
  std::vector<std::pair<int64_t, int>> parsed;
  for (size_t i = 0; i < rows.size(); ++i) {
    parsed.emplace_back(Qvutil::AmountTextToCurrency(rows[i].amount).Val, static_cast<int>(i));
  }
  std::vector<std::pair<int64_t, int>> keys;
  for (auto _ : state) {
    state.PauseTiming();
    keys = parsed;
    state.ResumeTiming();
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

using Cells = std::vector<std::vector<std::string>>;

Cells MakeCells() {
  Cells cells;
  cells.push_back({"Account", "Name", "Amount", "Date", "Memo"});
  for (const Row& row : MakeRows()) {
    cells.push_back({row.account, "Payee " + row.key, row.amount, "2024-05-06", "invoice " + row.key + " settled"});
  }
  return cells;
}

void CopyQv(benchmark::State& state) {
  const Cells cells = MakeCells();
  TQVListView list(nullptr);
  list.SetColumns("Account:80:L; Name:80:L; Amount:80:R; Date:80:L; Memo:80:L");
  list.SetMultiSelect(true);
  for (size_t i = 1; i < cells.size(); ++i) list.Add(cells[i])->SetSelected(true);
  for (auto _ : state) {
    list.ExportToClipboard(false);
    benchmark::DoNotOptimize(vcl::Clipboard()->AsText().data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void CopyPeer(benchmark::State& state) {
  const Cells cells = MakeCells();
  for (auto _ : state) {
    std::string text;
    for (size_t r = 0; r < cells.size(); ++r) {
      if (r != 0) text += "\r\n";
      for (size_t c = 0; c < cells[r].size(); ++c) {
        if (c != 0) text += '\t';
        text += cells[r][c];
      }
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(SortQv)->Name("Sort amounts 100000/qv")->Unit(benchmark::kMillisecond);
BENCHMARK(SortPeer)->Name("Sort amounts 100000/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyQv)->Name("Copy to clipboard 100000/qv")->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPeer)->Name("Copy to clipboard 100000/peer")->Unit(benchmark::kMillisecond);
QV_BENCHMARK_MAIN();
