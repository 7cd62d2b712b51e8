#include "outside/spreadsheet/workbookwriter.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>

#include "outside/spreadsheet/package.h"
#include "platform/lasterror.h"
#include "platform/paths.h"

namespace spreadsheet {

namespace {

// A temporary file of this process, removed when the holder goes.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "spreadsheet-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return;
    close(descriptor);
    path_ = std::move(pattern);
  }
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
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

}  // namespace

std::string WriteWorkbookFile(std::string_view path, const Workbook& workbook) {
  const TemporaryFile temporary;
  if (temporary.Path().empty()) return "no temporary file can be made";
  std::string error = WriteXlsx(temporary.Path(), workbook);
  if (!error.empty()) return error;
  std::string bytes;
  if (!platform::ReadNativeFile(temporary.Path(), bytes) || !platform::ReplaceWholeFile(path, bytes)) {
    const std::string& detail = platform::GetLastErrorDetail();
    return detail.empty() ? "the file cannot be written" : detail;
  }
  return {};
}

}  // namespace spreadsheet
