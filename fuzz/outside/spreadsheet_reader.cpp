// Fuzz target: the spreadsheet stand-in's workbook reader over any file bytes. A read either
// fails with a reason and leaves the workbook it was given as it was, or gives one to
// kMaxSheets sheets, each within the sheet's size and the stand-in's count of cells, and all of
// them within the workbook's budget of cell places and text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "outside/spreadsheet/workbookreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace spreadsheet;
  Workbook workbook;
  const auto kept = std::make_shared<Sheet>("kept");
  workbook.sheets.push_back(kept);
  const std::string error = ReadWorkbook(std::string_view(reinterpret_cast<const char*>(data), size), workbook);
  if (!error.empty()) {
    if (workbook.sheets.size() != 1 || workbook.sheets[0] != kept) std::abort();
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
  if (places > kMaxWorkbookCells || text > kMaxWorkbookText) std::abort();
  return 0;
}
