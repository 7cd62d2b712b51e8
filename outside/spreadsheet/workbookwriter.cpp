#include "outside/spreadsheet/workbookwriter.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "outside/spreadsheet/package.h"
#include "outside/spreadsheet/workbookreader.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace spreadsheet {

namespace {

// A file of this process held in memory, with no name on any disk, so that nothing of it is left
// behind however the process ends. libxlsxwriter writes it through its path under /proc.
class MemoryFile {
 public:
  MemoryFile() : descriptor_(memfd_create("workbook", MFD_CLOEXEC)) {}
  ~MemoryFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

 private:
  int descriptor_;
};

lxw_error WriteCell(lxw_worksheet* worksheet, lxw_row_t row, lxw_col_t column, const Cell& cell, lxw_format* text) {
  lxw_format* format = cell.textFormat ? text : nullptr;
  switch (cell.kind) {
    case Cell::Kind::Text:
      return worksheet_write_string(worksheet, row, column, cell.text.c_str(), format);
    case Cell::Kind::Number:
      return worksheet_write_number(worksheet, row, column, cell.number, format);
    case Cell::Kind::Empty:
      return cell.textFormat ? worksheet_write_blank(worksheet, row, column, format) : LXW_NO_ERROR;
  }
  return LXW_NO_ERROR;
}

// Writes the workbook into the file; an empty result on success.
std::string WriteXlsx(const std::string& file, const Workbook& workbook) {
  lxw_workbook* book = workbook_new(file.c_str());
  if (book == nullptr) return "the workbook cannot be made";
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  std::string error;
  for (const auto& sheet : workbook.sheets) {
    // Checked first: libxlsxwriter prints the whole of a name it refuses.
    const lxw_error valid = workbook_validate_sheet_name(book, sheet->Name().c_str());
    lxw_worksheet* worksheet =
        valid == LXW_NO_ERROR ? workbook_add_worksheet(book, sheet->Name().c_str()) : nullptr;
    if (worksheet == nullptr) {
      error = "the sheet name \"" + QuotedName(sheet->Name()) + "\" cannot be written";
      break;
    }
    for (const auto& [row, cells] : sheet->Rows()) {
      for (size_t k = 0; k < cells.size() && error.empty(); ++k) {
        const lxw_error written = WriteCell(worksheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(k),
                                            cells[k], text);
        if (written != LXW_NO_ERROR) error = std::string("a cell cannot be written: ") + lxw_strerror(written);
      }
    }
    if (!error.empty()) break;
  }
  const lxw_error closed = workbook_close(book);
  if (error.empty() && closed != LXW_NO_ERROR) error = std::string("the file cannot be written: ") + lxw_strerror(closed);
  return error;
}

// The places of a workbook's cells that hold a value (a text that is not empty, or a number),
// sheet by sheet, with the kind of each: what a workbook written and read back holds alike.
using ValuePlaces = std::vector<std::vector<std::tuple<int32_t, size_t, Cell::Kind>>>;

ValuePlaces PlacesOfValues(const Workbook& workbook) {
  ValuePlaces places;
  for (const auto& sheet : workbook.sheets) {
    auto& held = places.emplace_back();
    for (const auto& [row, cells] : sheet->Rows()) {
      for (size_t k = 0; k < cells.size(); ++k) {
        const Cell& cell = cells[k];
        // libxlsxwriter takes a text up to its first NUL byte.
        if (cell.kind == Cell::Kind::Number || (cell.kind == Cell::Kind::Text && cell.text.c_str()[0] != '\0')) {
          held.emplace_back(row, k, cell.kind);
        }
      }
    }
  }
  return places;
}

// Why the bytes written for the workbook are not the workbook whole, or the empty text: every
// part reads to its end and the workbook read back holds the same sheets under the same names,
// with a value of the same kind at each place that holds one. libxlsxwriter does not report
// writes of its parts that failed (a full disk, a limit on the size of files), and a part cut
// short is still packed.
std::string CheckReadsBack(std::string_view bytes, const Workbook& workbook) {
  Workbook read;
  const std::string error = ReadWholeWorkbook(bytes, read);
  if (!error.empty()) return error;
  bool sameNames = read.sheets.size() == workbook.sheets.size();
  for (size_t i = 0; sameNames && i < read.sheets.size(); ++i) {
    sameNames = read.sheets[i]->Name() == workbook.sheets[i]->Name();
  }
  if (!sameNames) return "its sheets are not the ones written";
  if (PlacesOfValues(read) != PlacesOfValues(workbook)) return "its cells are not the ones written";
  return {};
}

}  // namespace

std::string WriteWorkbookFile(std::string_view path, const Workbook& workbook) {
  const MemoryFile written;
  if (!written.IsOpen()) return "no file can be made to write the workbook in";
  std::string error = WriteXlsx(written.Path(), workbook);
  if (!error.empty()) return error;
  std::string bytes;
  if (!platform::ReadNativeFile(written.Path(), bytes, kMaxWorkbookFileSize)) {
    return "the workbook written cannot be read back: " + platform::GetLastErrorDetail();
  }
  error = CheckReadsBack(bytes, workbook);
  if (!error.empty()) {
    return "the workbook was not written whole (a full disk or a limit on the size of files): " + error;
  }
  if (!platform::ReplaceWholeFile(path, bytes)) {
    const std::string& detail = platform::GetLastErrorDetail();
    return detail.empty() ? "the file cannot be written" : detail;
  }
  return {};
}

}  // namespace spreadsheet
