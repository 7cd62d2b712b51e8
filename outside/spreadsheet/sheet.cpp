/*
 * Keeps a sheet's cells as an ordered map from row number to a vector of cells, where each row
 * holds every place up to its last cell and cells_ counts those places against kMaxCells. RowTo is
 * the only path that grows a row. RowAt and Find look a row up without creating it. Delete moves
 * cells up within a column range, growing rows through At only when needed.
 */
#include "outside/spreadsheet/sheet.h"

#include <algorithm>
#include <stdexcept>

namespace spreadsheet {

bool InSheet(int64_t row, int64_t column) {
  return row >= 1 && row <= kMaxRows && column >= 1 && column <= kMaxColumns;
}

Sheet::HeldRow Sheet::RowTo(int32_t row, int32_t column) {
  Row& cells = rows_[row];
  const auto needed = static_cast<size_t>(column);
  if (cells.size() < needed) {
    const size_t added = needed - cells.size();
    if (cells_ + added > kMaxCells) {
      // operator[] may have just made this row; erasing it when empty means a refused growth
      // leaves no row behind.
      if (cells.empty()) rows_.erase(row);
      throw std::length_error("the sheet would hold more cells than the stand-in keeps");
    }
    // Reserving by GrownCapacity keeps the capacity predictable to callers that charge for it
    // ahead of time.
    cells.reserve(GrownCapacity(cells.capacity(), column));
    cells.resize(needed);
    cells_ += added;
  }
  return {cells, cells.capacity()};
}

Sheet::HeldRow Sheet::RowAt(int32_t row) {
  const auto found = rows_.find(row);
  if (found == rows_.end()) return {};
  return {found->second, found->second.capacity()};
}

size_t Sheet::GrownCapacity(size_t capacity, int32_t column) {
  const auto needed = static_cast<size_t>(column);
  if (needed <= capacity) return capacity;
  // For example, capacity 4 reaching column 5 gives max(5, min(8, 16384)) = 8.
  return std::max(needed, std::min(2 * capacity, static_cast<size_t>(kMaxColumns)));
}

const Cell* Sheet::Find(int32_t row, int32_t column) const {
  const auto found = rows_.find(row);
  if (found == rows_.end() || static_cast<size_t>(column) > found->second.size()) return nullptr;
  return &found->second[static_cast<size_t>(column) - 1];
}

std::pair<int32_t, int32_t> Sheet::LastUsedCell() const {
  // Starting at 1 gives A1 when no cell is used.
  int32_t lastRow = 1;
  int32_t lastColumn = 1;
  for (const auto& [row, cells] : rows_) {
    // Scanning from the row's end finds its last used cell, since empty trailing places do not
    // count.
    for (size_t k = cells.size(); k > 0; --k) {
      if (cells[k - 1].Used()) {
        lastRow = std::max(lastRow, row);
        lastColumn = std::max(lastColumn, static_cast<int32_t>(k));
        break;
      }
    }
  }
  return {lastRow, lastColumn};
}

void Sheet::Delete(const CellRange& range) {
  const int64_t height = range.Rows();
  const auto left = static_cast<size_t>(range.left);
  const auto right = static_cast<size_t>(range.right);
  // From the range's top down, each row takes the cells, in the range's columns, of the row
  // `height` below it (empty ones past the last row).
  const int32_t lastRow = rows_.empty() ? 0 : rows_.rbegin()->first;
  for (int32_t row = range.top; row <= lastRow; ++row) {
    const auto here = rows_.find(row);
    const auto below = row + height <= lastRow ? rows_.find(static_cast<int32_t>(row + height)) : rows_.end();
    const size_t hereSize = here == rows_.end() ? 0 : here->second.size();
    const size_t belowSize = below == rows_.end() ? 0 : below->second.size();
    const size_t limit = std::min(right, std::max(hereSize, belowSize));
    for (size_t k = left; k <= limit; ++k) {
      // Places past the lower row's size move up as empty cells.
      Cell moved = k <= belowSize ? std::move(below->second[k - 1]) : Cell{};
      if (k <= hereSize) {
        here->second[k - 1] = std::move(moved);
      } else if (moved.Used()) {
        At(row, static_cast<int32_t>(k)) = std::move(moved);
      }
    }
  }
}

}  // namespace spreadsheet
