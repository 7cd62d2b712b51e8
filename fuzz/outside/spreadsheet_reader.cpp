// Fuzz target: the spreadsheet stand-in's workbook reader over any file bytes. A read either
// fails with a short reason and leaves the workbook it was given as it was, or gives one to
// kMaxSheets sheets, each within the sheet's size and the stand-in's count of cells, and all of
// them within the workbook's budget of cell places and text, holding no more memory than its
// budget (HeldBytes: its containers at the room they hold).
//
// The read runs under a smaller budget than the stand-in's own, so that an input that fills it
// takes milliseconds rather than a second, and memory the reader would hold without charging it
// stands out the more (the run's memory limit is fuzz/options/spreadsheet_reader's). The memory
// budget still holds the parser's buffer for the largest piece a part is inflated in (4 MiB,
// which expat rounds up to 8 MiB) with room to spare: a smaller one would refuse every part
// past about 3 MiB inflated, and the reads of parts of several pieces would go unfuzzed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/spreadsheet/workbookreader.h"

namespace {

constexpr spreadsheet::WorkbookLimits kFuzzLimits{.cells = size_t{1} << 14,
                                                  .text = size_t{256} << 10,
                                                  .inflated = size_t{80} << 20,
                                                  .memory = size_t{16} << 20};

// Refusals quote names cut short.
constexpr size_t kShortReason = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spreadsheet;
  Workbook workbook;
  const auto kept = std::make_shared<Sheet>("kept");
  workbook.sheets.push_back(kept);
  const std::string error =
      ReadWorkbook(std::string_view(reinterpret_cast<const char*>(data), size), workbook, kFuzzLimits);
  if (!error.empty()) {
    if (workbook.sheets.size() != 1 || workbook.sheets[0] != kept || error.size() > kShortReason)
      std::abort();
    return 0;
  }
  if (workbook.sheets.empty() || workbook.sheets.size() > kMaxSheets) std::abort();
  size_t places = 0;
  size_t text = 0;
  for (const auto& sheet : workbook.sheets) {
    if (sheet->CellCount() > kMaxCells) std::abort();
    places += sheet->CellCount();
    for (const auto& [row, cells] : sheet->Rows()) {
      if (!InSheet(row, static_cast<int64_t>(cells.size()))) std::abort();
      for (const Cell& cell : cells) text += cell.text.size();
    }
  }
  if (places > kFuzzLimits.cells || text > kFuzzLimits.text) std::abort();
  if (HeldBytes(workbook) > kFuzzLimits.memory) std::abort();
  return 0;
}
