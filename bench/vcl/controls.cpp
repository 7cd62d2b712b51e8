// The class library's costs that grow with size.
//
// "destroy 10000 components": freeing one form that owns 10000 components (qv) against ten forms
// of 1000 components each (peer), the same number of components in both: a ratio near 1 means
// the time per component does not grow with the form (removal and notification stay linear); it
// must stay below 2.
// "CustomSort 100000": a list view of 100000 items sorted by an integer key (many items share
// one) through CustomSort (qv) against std::stable_sort of the same items in a vector by the same
// comparison (peer); the ratio must stay below 1.5.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "bench/ratio_main.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

// A form owning count components: edits on the form, labels on panels, each panel holding ten.
TForm* MakeForm(int count) {
  auto* form = new TForm(nullptr);
  TPanel* panel = nullptr;
  for (int i = 0; i < count; ++i) {
    if (i % 11 == 0) {
      panel = new TPanel(form);
      panel->SetParent(form);
    } else if (i % 2 == 0) {
      auto* edit = new TEdit(form);
      edit->SetParent(form);
    } else {
      auto* label = new TLabel(form);
      label->SetParent(panel);
      label->FreeNotification(panel);
    }
  }
  return form;
}

void DestroyForms(benchmark::State& state, int forms, int components) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<TForm*> made;
    for (int i = 0; i < forms; ++i) made.push_back(MakeForm(components));
    state.ResumeTiming();
    for (TForm* form : made) delete form;
  }
  state.SetItemsProcessed(state.iterations() * forms * components);
}

void DestroyQv(benchmark::State& state) { DestroyForms(state, 1, 10000); }
void DestroyPeer(benchmark::State& state) { DestroyForms(state, 10, 1000); }

struct Row {
  int key;   // the sort key: many rows share one
  int rank;  // a random order to start from
};

std::vector<Row> MakeRows(int count) {
  std::vector<Row> rows(static_cast<size_t>(count));
  std::mt19937 random(42);
  for (int i = 0; i < count; ++i) rows[static_cast<size_t>(i)] = Row{static_cast<int>(random() % 1000), i};
  std::shuffle(rows.begin(), rows.end(), random);
  return rows;
}

int ByKey(LPARAM a, LPARAM b, LPARAM) {
  return static_cast<const Row*>(reinterpret_cast<TListItem*>(a)->Data())->key -
         static_cast<const Row*>(reinterpret_cast<TListItem*>(b)->Data())->key;
}

int ByRank(LPARAM a, LPARAM b, LPARAM) {
  return static_cast<const Row*>(reinterpret_cast<TListItem*>(a)->Data())->rank -
         static_cast<const Row*>(reinterpret_cast<TListItem*>(b)->Data())->rank;
}

void SortQv(benchmark::State& state) {
  std::vector<Row> rows = MakeRows(static_cast<int>(state.range(0)));
  TListView list(nullptr);
  list.Items()->BeginUpdate();
  for (Row& row : rows) list.Items()->Add()->SetData(&row);
  list.Items()->EndUpdate();
  for (auto _ : state) {
    state.PauseTiming();
    list.CustomSort(ByRank, 0);
    state.ResumeTiming();
    list.CustomSort(ByKey, 0);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void SortPeer(benchmark::State& state) {
  std::vector<Row> rows = MakeRows(static_cast<int>(state.range(0)));
  TListView list(nullptr);
  for (Row& row : rows) list.Items()->Add()->SetData(&row);
  list.CustomSort(ByRank, 0);  // the order the other side starts from
  std::vector<TListItem*> start;
  for (int i = 0; i < list.Items()->Count(); ++i) start.push_back(list.Items()->Item(i));
  std::vector<TListItem*> sorted;
  for (auto _ : state) {
    state.PauseTiming();
    sorted = start;
    state.ResumeTiming();
    std::stable_sort(sorted.begin(), sorted.end(), [](TListItem* a, TListItem* b) {
      return ByKey(reinterpret_cast<LPARAM>(a), reinterpret_cast<LPARAM>(b), 0) < 0;
    });
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(DestroyQv)->Name("destroy 10000 components/qv")->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyPeer)->Name("destroy 10000 components/peer")->Unit(benchmark::kMillisecond);
BENCHMARK(SortQv)->Name("CustomSort 100000/qv")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SortPeer)->Name("CustomSort 100000/peer")->Arg(100000)->Unit(benchmark::kMillisecond);

QV_BENCHMARK_MAIN();
