// Reads an .xlsx file back: the sheets in their order with their names, and each cell's value
// (a shared or inline text, a number, the cached value of a formula, a boolean or an error as
// its text). Styles and formulas are not carried; a text cell reads as a text without the text
// format.
//
// The file is read whole (at most kMaxWorkbookFileSize bytes) and taken apart with minizip's
// unzip over memory (outside/spreadsheet/package.h), its directory indexed once; each part it
// needs (package and workbook relations, the workbook, the shared texts, the sheets) is
// inflated in pieces up to kMaxPartSize bytes, its size and CRC checked, and parsed with expat
// as it inflates (outside/spreadsheet/xmlpart.h), a document type declaration refused. The
// whole workbook keeps to one budget (cell places, cell text, bytes inflated, memory held),
// however its sheets share parts, relationships and texts; each relationship's target is
// resolved once. Anything it cannot read is an error with a short reason and fills nothing.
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
// them), the most bytes of cell text (a shared text counted each time a cell takes it), the
// most bytes its parts inflate to all together (a part counted each time it is read), and the
// most bytes the read holds at once, each thing at what it costs: the package's index, the
// piece of a part and the parser's memory, relationships, sheet names, the shared texts, the
// sheets' rows, cell places and texts.
inline constexpr size_t kMaxWorkbookCells = kMaxCells;
inline constexpr size_t kMaxWorkbookText = size_t{64} << 20;
inline constexpr size_t kMaxWorkbookInflated = 4 * kMaxPartSize;
inline constexpr size_t kMaxWorkbookMemory = size_t{256} << 20;
// What the parts may inflate to is also at most this many times the file's size: deflate's
// largest ratio, so that only a package whose parts are read more than once (sheets naming one
// part, entries sharing their bytes) comes near it. The time a read takes follows what it
// inflates: a small file reads in little time however its parts are named.
inline constexpr size_t kMaxInflateRatio = 1032;

// The workbook's budget as a read applies it: the limits above unless a caller (a test of the
// budget's shapes) asks for smaller ones.
struct WorkbookLimits {
  size_t cells = kMaxWorkbookCells;
  size_t text = kMaxWorkbookText;
  size_t inflated = kMaxWorkbookInflated;
  size_t memory = kMaxWorkbookMemory;
};

// The memory a workbook's sheets hold, as a read's budget counts it: the list of sheets, each
// sheet with its name, each row's node and its cells' block, each text's block, every block at
// the room its container holds. What a read gives holds at most its memory budget.
size_t HeldBytes(const Workbook& workbook);

// Reads the bytes of an .xlsx file into workbook. An empty result on success; otherwise the
// reason, and workbook is left as it was.
std::string ReadWorkbook(std::string_view bytes, Workbook& workbook, const WorkbookLimits& limits = {});

// The same for the file at the path text (platform/paths.h).
std::string ReadWorkbookFile(std::string_view path, Workbook& workbook);

// Reads the bytes of an .xlsx file as ReadWorkbook does, and then every other part of the package
// to its end too, checked against the size and CRC its entry declares and parsed as XML (every
// part of a workbook the stand-in writes is XML): for a check that a workbook written reads
// back whole.
std::string ReadWholeWorkbook(std::string_view bytes, Workbook& workbook);

}  // namespace spreadsheet
