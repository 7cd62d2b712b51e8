// Internal to components/ (not part of any API): how TQVListView compares the cells of a column
// and sorts its rows by them, each cell converted once before a row moves, so that the sort's
// comparison never throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vcl/listview.h"

namespace listviewsort {

// How a column's cells compare, by its Tag: 1 integers, 2 amounts, any other texts.
enum class Kind { kInteger, kAmount, kText };

Kind KindOf(const vcl::TListColumn* column);

// The cell of the row in the column; the empty text when the row has no such cell.
std::string_view CellText(const vcl::TListItem* row, int column);

// The number of an integer (StrUtil::ToInt) or of an amount (AmountKey) cell.
int64_t NumberOf(Kind kind, std::string_view text);
// The currency value (ten-thousandths) of Qvutil::NormalizeAmount of the text, read in one pass
// when the text holds a plain amount, else through NormalizeAmount and the currency conversion
// (vcl::EConvertError when it refuses it): the same value either way.
int64_t AmountKey(std::string_view text);

// Below 0, 0 or above 0 as the text of cell a sorts before, with or after b, ascending; a
// number the conversion refuses counts 0. Never throws.
int Compare(Kind kind, std::string_view a, std::string_view b);

// The keys of the first rows of a list in a column, read when made.
class SortKeys {
 public:
  // Converts the cell of each of the first rows (vcl::EConvertError for an amount the
  // conversion refuses).
  SortKeys(const vcl::TCustomListView& list, int rows, const vcl::TListColumn* column);

  // Reorders the list, which must now hold exactly those rows, stably by the keys (descending
  // with backward): the order is found on the keys alone, then the rows move in one step
  // (TListItems::Reorder), with their data.
  void SortRows(vcl::TCustomListView& list, bool backward);

 private:
  Kind kind_;
  std::vector<std::pair<int64_t, int>> numbers_;
  std::vector<std::pair<std::string, int>> texts_;
};

}  // namespace listviewsort
