// The stand-in's worksheets: cells by row and column (from 1), each empty, a text or a number,
// and stored in the text format ("@") or not. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

// The sheet's size, as the file format has it.
inline constexpr int32_t kMaxRows = 1048576;
inline constexpr int32_t kMaxColumns = 16384;
// The most cell places a sheet holds here, counted up to each row's last cell.
inline constexpr size_t kMaxCells = size_t{1} << 22;

struct Cell {
  enum class Kind : uint8_t { Empty, Text, Number };
  Kind kind = Kind::Empty;
  bool textFormat = false;
  std::string text;
  double number = 0;

  bool Used() const { return kind != Kind::Empty || textFormat; }
};

// A rectangle of cells, its corners included.
struct CellRange {
  int32_t top;
  int32_t left;
  int32_t bottom;
  int32_t right;

  int64_t Rows() const { return int64_t{bottom} - top + 1; }
  int64_t Columns() const { return int64_t{right} - left + 1; }
};

// True for a row and column inside the sheet.
bool InSheet(int64_t row, int64_t column);

class Sheet {
 public:
  // A row's cells, column k at index k - 1; a row holds cells up to its last one used.
  using Row = std::vector<Cell>;

  explicit Sheet(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::map<int32_t, Row>& Rows() const { return rows_; }
  // The cell places held.
  size_t CellCount() const { return cells_; }

  // A row as it is now: its cells (column k at index k - 1) and the cell places it has room for
  // before it grows.
  struct HeldRow {
    std::span<Cell> cells;
    size_t capacity = 0;
  };
  // The cell to change, made when missing. Throws std::length_error when the sheet would hold
  // more than kMaxCells cell places. The row and column must be inside the sheet.
  Cell& At(int32_t row, int32_t column) { return CellsTo(row, column)[static_cast<size_t>(column) - 1]; }
  // The row's cells to change (column k at index k - 1), made up to the column when the row
  // holds fewer: what At gives for every column up to this one, in one step. Throws as At does.
  std::span<Cell> CellsTo(int32_t row, int32_t column) { return RowTo(row, column).cells; }
  // The same row with the room it has once it holds them.
  HeldRow RowTo(int32_t row, int32_t column);
  // The row, found once; no cells and no room when the sheet has no row there.
  HeldRow RowAt(int32_t row);
  // The row's cells held now (column k at index k - 1); none when the sheet has no place there.
  std::span<Cell> HeldCells(int32_t row) { return RowAt(row).cells; }
  // The room a row with room for `capacity` places has once it reaches the column: as it was when
  // that is enough, otherwise twice as much (never past the sheet's last column) or the column
  // when that is more.
  static size_t GrownCapacity(size_t capacity, int32_t column);
  // The cell, or null when the sheet has no place for it.
  const Cell* Find(int32_t row, int32_t column) const;

  // The cell at the last row and the last column that hold a used cell; A1 for an empty sheet.
  std::pair<int32_t, int32_t> LastUsedCell() const;
  // Removes the range's cells; the cells below it, in its columns, move up by its height.
  void Delete(const CellRange& range);

 private:
  std::string name_;
  std::map<int32_t, Row> rows_;
  size_t cells_ = 0;
};

// A workbook's sheets, in order.
struct Workbook {
  std::vector<std::shared_ptr<Sheet>> sheets;
};

}  // namespace spreadsheet
