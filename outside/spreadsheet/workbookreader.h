// Reads an .xlsx file back: the sheets in their order with their names, and each cell's value
// (a shared or inline text, a number, the cached value of a formula, a boolean or an error as
// its text). Styles and formulas are not carried; a text cell reads as a text without the text
// format.
//
// The file is read whole (at most kMaxWorkbookFileSize bytes) and taken apart with minizip's
// unzip over memory; each part it needs (package and workbook relations, the workbook, the
// shared texts, the sheets) is inflated up to kMaxPartSize bytes, its CRC checked, and parsed
// with expat, a document type declaration refused. The whole workbook keeps to one budget
// (cell places, cell text, bytes inflated), however its sheets share parts and texts. Anything
// it cannot read is an error and fills nothing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "outside/spreadsheet/sheet.h"

namespace spreadsheet {

inline constexpr size_t kMaxWorkbookFileSize = size_t{64} << 20;
inline constexpr size_t kMaxPartSize = size_t{64} << 20;
// The most sheets a workbook read here holds.
inline constexpr size_t kMaxSheets = 256;
// The workbook's budget, counted across its sheets: the most cell places (as a sheet counts
// them), the most bytes of cell text (a shared text counted each time a cell takes it), and the
// most bytes its parts inflate to all together (a part counted each time it is read).
inline constexpr size_t kMaxWorkbookCells = kMaxCells;
inline constexpr size_t kMaxWorkbookText = size_t{64} << 20;
inline constexpr size_t kMaxWorkbookInflated = 4 * kMaxPartSize;

// The workbook's budget as a read applies it: the limits above unless a caller (a test of the
// budget's shapes) asks for smaller ones.
struct WorkbookLimits {
  size_t cells = kMaxWorkbookCells;
  size_t text = kMaxWorkbookText;
  size_t inflated = kMaxWorkbookInflated;
};

// Reads the bytes of an .xlsx file into workbook. An empty result on success; otherwise the
// reason, and workbook is left as it was.
std::string ReadWorkbook(std::string_view bytes, Workbook& workbook, const WorkbookLimits& limits = {});

// The same for the file at the path text (platform/paths.h).
std::string ReadWorkbookFile(std::string_view path, Workbook& workbook);

}  // namespace spreadsheet
