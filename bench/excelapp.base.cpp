// The spreadsheet export: a table of 10000 rows of 10 cells written into a new workbook through
// WriteTableToWorkbook and the spreadsheet stand-in, against libxlsxwriter used directly on the
// same cells in the same text format. The stand-in saves with libxlsxwriter too, so the peer is
// the part of the work that any export to an .xlsx file does, and the ratio shows what the
// Automation calls, the code-page and UTF-16 conversions and the stand-in's sheet add (goal:
// within 1.5), and the stand-in's read back of each workbook it saves, its check that every part
// was written whole, which costs about as much as the writing. The counter "calls" is the number of Automation calls of one export: a constant
// part plus 5 for each block of 100 rows.
#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "bench/ratio_main.h"
#include "components/excelapp.h"
#include "outside/spreadsheet/spreadsheet.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

namespace {

constexpr int kRows = 10000;
constexpr int kColumns = 10;

QVStringVector2D MakeTable() {
  QVStringVector2D table;
  for (int r = 1; r <= kRows; ++r) {
    QVStringVector row;
    for (int k = 1; k <= kColumns; ++k) row.push_back(QVString("r" + std::to_string(r) + "c" + std::to_string(k)));
    table.push_back(row);
  }
  return table;
}

// COM on this thread with the stand-in registered in a registry of the run's own.
class Installation {
 public:
  Installation() : module_(platform::LoadLibrary(QV_SPREADSHEET)) {
    platform::SetRegistryFile(dir_.File("registry.reg"));
    platform::CoInitialize(nullptr);
    platform::RegisterInprocServer(spreadsheet::kProgId, spreadsheet::kApplicationClass, QV_SPREADSHEET);
  }
  ~Installation() {
    Reset();
    platform::CoUninitialize();
    platform::SetRegistryFile("");
    platform::FreeLibrary(module_);
  }
  // Ends the running application, so that the next export starts one with no workbook.
  void Reset() const { Entry<decltype(&SpreadsheetTestReset)>("SpreadsheetTestReset")(); }
  int64_t Calls() const { return Entry<decltype(&SpreadsheetTestCallCount)>("SpreadsheetTestCallCount")(nullptr); }
  std::string File(const std::string& name) const { return dir_.File(name); }

 private:
  template <class Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(platform::GetProcAddress(module_, name));
  }

  testsupport::TempDir dir_;
  platform::HMODULE module_;
};

// Each side exports once before it is timed: the first export of the process pays the first
// touch of every heap page it grows (tens of microseconds a page on a loaded virtual machine),
// which the side that runs second would not pay again. That cold export can take longer than the
// half-second minimum time, and it was then the first side's whole figure.
void Export(benchmark::State& state) {
  const Installation installation;
  const QVStringVector2D table = MakeTable();
  const std::string path = installation.File("export.xls");
  const auto start = [&] {
    installation.Reset();
    std::filesystem::remove(path);
  };
  start();
  Excelapp::WriteTableToWorkbook(path, table, QVString());
  int64_t calls = 0;
  for (auto _ : state) {
    state.PauseTiming();
    start();
    state.ResumeTiming();
    Excelapp::WriteTableToWorkbook(path, table, QVString());
    calls = installation.Calls();
  }
  state.counters["calls"] = static_cast<double>(calls);
}

bool WriteDirectly(const std::string& path, const QVStringVector2D& table) {
  lxw_workbook* workbook = workbook_new(path.c_str());
  lxw_format* text = workbook_add_format(workbook);
  format_set_num_format(text, "@");
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
  for (size_t r = 0; r < table.size(); ++r) {
    for (size_t k = 0; k < table[r].size(); ++k) {
      worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(k), table[r][k].c_str(), text);
    }
  }
  return workbook_close(workbook) == LXW_NO_ERROR;
}

void DirectWriter(benchmark::State& state) {
  const testsupport::TempDir dir;
  const QVStringVector2D table = MakeTable();
  const std::string path = dir.File("direct.xlsx");
  WriteDirectly(path, table);
  for (auto _ : state) {
    if (!WriteDirectly(path, table)) state.SkipWithError("libxlsxwriter failed");
  }
}

BENCHMARK(Export)->Name("export_10000x10/qv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DirectWriter)->Name("export_10000x10/peer")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return qvbench::RunBenchmarks(argc, argv); }
