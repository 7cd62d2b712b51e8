// Unit Excelapp: the spreadsheet export. Writes a table of texts into sheet 1 of a workbook of
// the outside spreadsheet application (ProgID "Excel.Application") and saves the workbook under
// a path, driving the application through OLE Automation by member name (platform/com.h). The
// list view's file export calls it for paths with the extension XLS. Nothing here is exported
// from the library.
//
// The calling thread must have initialised COM; the export does not. Every Automation call but
// the attach attempt is checked: a failed one raises vcl::EOleSysError, or vcl::EOleException
// with the application's own text, and ends the export there. What was written stays in the
// open workbook unsaved; nothing closes the workbook or quits the application.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "edition/export.h"
#include "platform/comtypes.h"
#include "platform/oleauto.h"

#if !QV_EDITION_V1
#include "core/qvproperty.h"
#endif

namespace Excelapp {

// Rows of this many cells travel in one array.
inline constexpr size_t kBlockRows = 100;

#if QV_EDITION_V1
// Writes the rows (row r to sheet row r, cell k to column k) into the workbook open under the
// path (any letter case; saved with "Save"), else into the file there opened, else into a new
// workbook, both saved with "SaveAs" to the path. Sheet 1 is cleared first; every cell is
// written as a text.
void WriteTableToWorkbook(const std::string& path, const std::vector<std::vector<std::string>>& table);
#else
// The same, and a password that is not empty is given to the workbook before it is saved.
void WriteTableToWorkbook(const std::string& path, const QVStringVector2D& table, const QVString& password);
#endif

// Attaches to the running application, or starts one when none runs (a failure to start
// raises); either way makes it visible. True when it attached.
bool AttachSpreadsheetApp(platform::ComPtr<platform::IDispatch>& application);

// Finds the workbook open under the path (full names compared after lower-casing) and answers
// true; otherwise opens the file at the path, or, when there is none, adds a new workbook unless
// readOnly (then workbook is null), and answers false.
bool FindOrOpenWorkbook(platform::IDispatch* application, const std::string& path,
                        platform::ComPtr<platform::IDispatch>& workbook, bool readOnly);

// The one-line call forms: a property read with its arguments (none, one or two), a property
// write, a method call without and with its result. Arguments in the written order.
using OleArgs = std::initializer_list<platform::ComVariant>;
platform::ComVariant OlePropertyGet(platform::IDispatch* object, std::string_view name, OleArgs args = {});
void OlePropertySet(platform::IDispatch* object, std::string_view name, const platform::ComVariant& value);
void OleProcedure(platform::IDispatch* object, std::string_view name, OleArgs args = {});
platform::ComVariant OleFunction(platform::IDispatch* object, std::string_view name, OleArgs args = {});

// A result read as an object, an integer or a text in the system's code page; raises
// vcl::EOleSysError (DISP_E_TYPEMISMATCH) for a value of another type.
platform::ComPtr<platform::IDispatch> DispatchOf(const platform::ComVariant& value);
platform::LONG IntOf(const platform::ComVariant& value);
std::string TextOf(const platform::ComVariant& value);

// The table as the writer reads it: the count of rows, a row's count of cells, a cell's text
// (rows and cells counted from 0).
class TableRows {
 public:
  virtual ~TableRows() = default;
  virtual size_t Count() const = 0;
  virtual size_t Width(size_t row) const = 0;
  virtual std::string_view Cell(size_t row, size_t k) const = 0;
};

// TableRows over rows of texts held in vectors.
template <class Table>
class VectorRows final : public TableRows {
 public:
  explicit VectorRows(const Table& table) : table_(table) {}
  size_t Count() const override { return table_.size(); }
  size_t Width(size_t row) const override { return table_[row].size(); }
  std::string_view Cell(size_t row, size_t k) const override { return table_[row][k]; }

 private:
  const Table& table_;
};

// WriteTableToWorkbook's steps, shared by the editions.
void WriteTable(const std::string& path, const TableRows& table, const std::string& password);

}  // namespace Excelapp
