// The window backend's cost of a form: creating and showing a form of 200 controls (edits,
// labels and editable combo boxes of eight items in equal numbers, and a list view of 1000 rows
// of three columns) through the class library with the view following it, under Qt's offscreen
// platform.
//
// "form 200": the model's form shown through the view (qv) against the same Qt widgets built and
// shown directly (peer: line edits, labels, combo boxes and a table widget with the same texts
// and places); the goal is a ratio within 1.5.
// "linear 400": one form of 400 controls (qv) against two forms of 200 (peer), both through the
// view, the same number of controls: a ratio near 1 means the cost grows linearly with the
// controls.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "vcl/forms.h"
#include "vcl/listview.h"
#include "vcl/stdctrls.h"
#include "view/view.h"

namespace {

constexpr int kRows = 1000;
constexpr int kItems = 8;

std::string Text(const char* prefix, int i) { return prefix + std::to_string(i); }

// A model form of count controls: a list view, then edits, labels and combo boxes in turn.
vcl::TForm* MakeForm(int count) {
  auto* form = new vcl::TForm(nullptr);
  form->SetBounds(0, 0, 800, 600);
  auto* list = new vcl::TListView(form);
  list->SetParent(form);
  list->SetBounds(400, 10, 380, 500);
  list->SetViewStyle(vcl::vsReport);
  for (const char* caption : {"Account", "Name", "Amount"}) list->Columns()->Add()->SetCaption(caption);
  list->Items()->BeginUpdate();
  for (int row = 0; row < kRows; ++row) {
    vcl::TListItem* item = list->Items()->Add();
    item->SetCaption(Text("6222", row));
    item->SubItems()->Add(Text("name ", row));
    item->SubItems()->Add(Text("", row * 100) + ".00");
  }
  list->Items()->EndUpdate();
  for (int i = 1; i < count; ++i) {
    const int left = 10 + (i % 3) * 120;
    const int top = 10 + (i / 3) * 4;
    switch (i % 3) {
      case 0: {
        auto* edit = new vcl::TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(left, top, 110, 21);
        edit->SetText(Text("edit ", i));
        break;
      }
      case 1: {
        auto* label = new vcl::TLabel(form);
        label->SetParent(form);
        label->SetBounds(left, top, 110, 17);
        label->SetCaption(Text("label ", i));
        break;
      }
      default: {
        auto* combo = new vcl::TComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(left, top, 110, 21);
        for (int item = 0; item < kItems; ++item) combo->Items()->Add(Text("item ", item));
        combo->SetItemIndex(0);
        break;
      }
    }
  }
  return form;
}

// The same widgets built directly.
QWidget* MakeWidgets(int count) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setGeometry(0, 0, 792, 573);
  auto* table = new QTableWidget(kRows, 3, window);
  table->setGeometry(400, 10, 380, 500);
  table->setHorizontalHeaderLabels({"Account", "Name", "Amount"});
  table->verticalHeader()->hide();
  for (int row = 0; row < kRows; ++row) {
    table->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(Text("6222", row))));
    table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(Text("name ", row))));
    table->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(Text("", row * 100) + ".00")));
  }
  for (int i = 1; i < count; ++i) {
    const QRect place(10 + (i % 3) * 120, 10 + (i / 3) * 4, 110, i % 3 == 1 ? 17 : 21);
    switch (i % 3) {
      case 0:
        (new QLineEdit(QString::fromStdString(Text("edit ", i)), window))->setGeometry(place);
        break;
      case 1:
        (new QLabel(QString::fromStdString(Text("label ", i)), window))->setGeometry(place);
        break;
      default: {
        auto* combo = new QComboBox(window);
        combo->setEditable(true);  // as the model's default style, csDropDown
        for (int item = 0; item < kItems; ++item) combo->addItem(QString::fromStdString(Text("item ", item)));
        combo->setGeometry(place);
        break;
      }
    }
  }
  return window;
}

void Settle() {
  qvview::Flush();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShowForms(benchmark::State& state, int forms, int controls) {
  for (auto _ : state) {
    std::vector<vcl::TForm*> made;
    for (int i = 0; i < forms; ++i) {
      made.push_back(MakeForm(controls));
      made.back()->Show();
    }
    qvview::Flush();
    QCoreApplication::processEvents();
    state.PauseTiming();
    for (vcl::TForm* form : made) delete form;
    Settle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * forms * controls);
}

void ShowWidgets(benchmark::State& state) {
  for (auto _ : state) {
    QWidget* window = MakeWidgets(200);
    window->show();
    QCoreApplication::processEvents();
    state.PauseTiming();
    delete window;
    Settle();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (qvview::Start() != nullptr) return 1;
  benchmark::RegisterBenchmark("form 200/qv", ShowForms, 1, 200);
  benchmark::RegisterBenchmark("form 200/peer", ShowWidgets);
  benchmark::RegisterBenchmark("linear 400/qv", ShowForms, 1, 400);
  benchmark::RegisterBenchmark("linear 400/peer", ShowForms, 2, 200);
  return qvbench::RunBenchmarks(argc, argv);
}
