// The spreadsheet export's tests: a registry of the test's own in which the spreadsheet stand-in
// is registered under "Excel.Application", COM initialised on the test's thread, the stand-in's
// test control, and the saved files read back by the stand-in's reader.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/excelapp.h"
#include "outside/spreadsheet/spreadsheet.h"
#include "outside/spreadsheet/workbookreader.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"
#include "vcl/sysutils.h"

namespace excelapp_test {

// The test-control entry points of one loaded copy of the stand-in. The copy stays loaded for
// the process, as COM keeps the servers it loads: its test control lives as long.
class SpreadsheetControl {
 public:
  explicit SpreadsheetControl(const std::string& library) : module_(platform::LoadLibrary(library.c_str())) {
    EXPECT_NE(module_, nullptr) << library;
  }
  SpreadsheetControl(const SpreadsheetControl&) = delete;
  SpreadsheetControl& operator=(const SpreadsheetControl&) = delete;

  void Reset() const { Entry<decltype(&SpreadsheetTestReset)>("SpreadsheetTestReset")(); }
  int64_t Calls(const char* member = nullptr) const {
    return Entry<decltype(&SpreadsheetTestCallCount)>("SpreadsheetTestCallCount")(member);
  }
  void FailNext(const char* member, const char* text) const {
    Entry<decltype(&SpreadsheetTestFailNext)>("SpreadsheetTestFailNext")(member, text);
  }
  int64_t Outstanding() const {
    return Entry<decltype(&SpreadsheetTestOutstandingBuffers)>("SpreadsheetTestOutstandingBuffers")();
  }
  // The recorded calls, one a line.
  std::vector<std::string> Record() const {
    auto record = Entry<decltype(&SpreadsheetTestCallRecord)>("SpreadsheetTestCallRecord");
    std::string text(static_cast<size_t>(record(nullptr, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(record(text.data(), static_cast<int32_t>(text.size()))));
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

 private:
  template <class Function>
  Function Entry(const char* name) const {
    return reinterpret_cast<Function>(platform::GetProcAddress(module_, name));
  }

  platform::HMODULE module_;
};

using Rows = std::vector<std::vector<std::string>>;

class ExcelappTest : public ::testing::Test {
 protected:
  ExcelappTest() : control_(QV_SPREADSHEET) {
    platform::SetRegistryFile(dir_.File("registry.reg"));
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
    EXPECT_EQ(platform::RegisterInprocServer(spreadsheet::kProgId, spreadsheet::kApplicationClass, QV_SPREADSHEET),
              platform::S_OK);
    control_.Reset();
  }
  ~ExcelappTest() override {
    control_.Reset();
    EXPECT_EQ(control_.Outstanding(), 0) << "objects of the stand-in still held";
    platform::CoUninitialize();
    platform::SetRegistryFile("");
  }

  // The export of the edition: rows of texts, no password.
  static void Write(const std::string& path, const Rows& rows) {
#if QV_EDITION_V1
    Excelapp::WriteTableToWorkbook(path, rows);
#else
    QVStringVector2D table;
    for (const auto& row : rows) {
      QVStringVector cells;
      for (const auto& cell : row) cells.push_back(QVString(cell));
      table.push_back(cells);
    }
    Excelapp::WriteTableToWorkbook(path, table, QVString());
#endif
  }

  // The saved file's first sheet as the stand-in reads it: rows of texts (numbers as "#n").
  static Rows ReadBack(const std::string& path) {
    spreadsheet::Workbook workbook;
    const std::string error = spreadsheet::ReadWorkbookFile(path, workbook);
    EXPECT_EQ(error, "") << path;
    Rows rows;
    if (!error.empty() || workbook.sheets.empty()) return rows;
    for (const auto& [row, cells] : workbook.sheets[0]->Rows()) {
      size_t width = cells.size();
      while (width > 0 && cells[width - 1].kind == spreadsheet::Cell::Kind::Empty) --width;
      if (width == 0) continue;
      rows.resize(static_cast<size_t>(row));
      for (size_t k = 0; k < width; ++k) {
        const spreadsheet::Cell& cell = cells[k];
        rows.back().push_back(cell.kind == spreadsheet::Cell::Kind::Number ? "#" + std::to_string(cell.number)
                                                                            : cell.text);
      }
    }
    return rows;
  }

  testsupport::TempDir dir_;
  SpreadsheetControl control_;
};

}  // namespace excelapp_test
