// TQVListView's sorting by a column and its sum rows.
#include <algorithm>
#include <utility>
#include <vector>

#include "components/internal/listviewrows.h"
#include "components/internal/listviewsort.h"
#include "components/msgpool.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "util/strutil.h"
#include "vcl/currency.h"
#include "vcl/sysutils.h"

namespace listviewsort {

namespace {

// This is the long way: NormalizeAmount, then StrToCurr's scaled value, which is the same
// four-decimal integer the fast path builds. An empty normalized text gives 0, and a rejected text
// raises EConvertError.
int64_t AmountKeyByConversion(std::string_view text) {
  const std::string amount = Qvutil::NormalizeAmount(std::string(text));
  return amount.empty() ? 0 : vcl::StrToCurr(amount).Val;
}

}  // namespace

Kind KindOf(const vcl::TListColumn* column) {
  switch (column->Tag()) {
    case 1:
      return Kind::kInteger;
    case 2:
      return Kind::kAmount;
    default:
      return Kind::kText;
  }
}

// Column 0 reads the caption and column i reads sub-item i-1. A negative column or a missing
// sub-item gives the empty text, so a short row never raises here.
std::string_view CellText(const vcl::TListItem* row, int column) {
  if (column == 0) return row->Caption();
  if (column < 0 || column - 1 >= row->SubItems()->Count()) return std::string_view();
  return row->SubItems()->StringAt(column - 1);
}

// Example: "-12.34567" keeps 12, then adds the decimals 3456 to give 123456; the fifth decimal, 7,
// sets roundUp, giving 123457 and then -123457.
int64_t AmountKey(std::string_view text) {
  // One pass over the bytes NormalizeAmount keeps: an optional leading '-', digits with at most
  // one '.', and at least one digit; at most 14 integer digits besides leading zeros, so that
  // the value cannot leave the currency's range. Decimals past the fourth round as the
  // conversion rounds them (half away from zero). Anything else takes the long way.
  bool negative = false;
  bool kept = false;
  bool point = false;
  bool digits = false;
  int integerDigits = 0;
  int decimals = 0;
  bool roundUp = false;
  int64_t value = 0;
  for (const char c : text) {
    if (c == '-') {
      // kept is set once any kept byte, a leading zero included, has come, so "0-5" and "5-" take
      // the long way.
      if (kept) return AmountKeyByConversion(text);
      negative = true;
    } else if (c == '.') {
      if (point) return AmountKeyByConversion(text);
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (!point) {
        // Leading zeros of the integer part are not counted, so "000123" has 3 integer digits.
        if (value == 0 && c == '0') {
          kept = true;
          continue;
        }
        if (++integerDigits > 14) return AmountKeyByConversion(text);
        value = value * 10 + (c - '0');
      } else if (decimals < 4) {
        value = value * 10 + (c - '0');
        ++decimals;
      } else if (decimals++ == 4) {
        roundUp = c >= '5';
      }
    } else {
      // A skipped byte does not set kept, so a '-' after it still counts as leading.
      continue;
    }
    kept = true;
  }
  // A text with no digit at all, such as "", "-" or ".", goes the long way.
  if (!digits) return AmountKeyByConversion(text);
  for (; decimals < 4; ++decimals) value *= 10;
  // The unit is added before the sign is applied, so rounding goes away from zero.
  if (roundUp) ++value;
  return negative ? -value : value;
}

int64_t NumberOf(Kind kind, std::string_view text) {
  return kind == Kind::kAmount ? AmountKey(text) : StrUtil::ToInt(std::string(text));
}

// ListviewCompare uses this and turns conversion errors into 0, while SortKeys lets them raise.
int Compare(Kind kind, std::string_view a, std::string_view b) {
  if (kind == Kind::kText) return vcl::CompareText(a, b);
  const auto number = [kind](std::string_view text) -> int64_t {
    try {
      return NumberOf(kind, text);
    } catch (const vcl::EConvertError&) {
      return 0;
    }
  };
  const int64_t x = number(a);
  const int64_t y = number(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// The keys cover only the first rows rows, so the sum rows are excluded. Each key is paired with
// its row number, and every key is converted here, before ColClick moves a row.
SortKeys::SortKeys(const vcl::TCustomListView& list, int rows, const vcl::TListColumn* column)
    : kind_(KindOf(column)) {
  const int index = column->Index();
  int i = 0;
  if (kind_ == Kind::kText) {
    texts_.reserve(static_cast<size_t>(rows));
    listviewrows::ForEachRowAhead(list.Items(), rows, [&](const vcl::TListItem* row) {
      texts_.emplace_back(CellText(row, index), i++);
    });
  } else {
    numbers_.reserve(static_cast<size_t>(rows));
    listviewrows::ForEachRowAhead(list.Items(), rows, [&](const vcl::TListItem* row) {
      numbers_.emplace_back(NumberOf(kind_, CellText(row, index)), i++);
    });
  }
}

namespace {

// The row numbers of the keyed rows sorted stably by key, descending with backward.
template <class Key, class Less>
std::vector<int> SortedOrder(std::vector<std::pair<Key, int>>& keyed, bool backward, Less less) {
  // Swapping the operands instead of negating the result keeps rows with equal keys in their old
  // order in both directions.
  std::stable_sort(keyed.begin(), keyed.end(), [backward, less](const auto& a, const auto& b) {
    return backward ? less(b.first, a.first) : less(a.first, b.first);
  });
  std::vector<int> order;
  order.reserve(keyed.size());
  for (const auto& key : keyed) order.push_back(key.second);
  return order;
}

}  // namespace

void SortKeys::SortRows(vcl::TCustomListView& list, bool backward) {
  const std::vector<int> order =
      kind_ == Kind::kText
          ? SortedOrder(texts_, backward,
                        [](const std::string& a, const std::string& b) { return vcl::CompareText(a, b) < 0; })
          : SortedOrder(numbers_, backward, [](int64_t a, int64_t b) { return a < b; });
  list.Items()->Reorder(order);
}

}  // namespace listviewsort

void TQVListView::ColClick(vcl::TListColumn* column) {
  // OnColumnClick runs first; a list of exactly one row stops after it.
  Qvlistview::Base::ColClick(column);
  vcl::TListItems* items = Items();
  if (items->Count() == 1) return;
  // A negative SumRowsCount counts as 0 and one above the row count as every row. With 5 rows and
  // SumRowsCount 2, keys are built for rows 0 to 2.
  const int sumRows = std::clamp(sumRowsCount_, 0, items->Count());
  listviewsort::SortKeys keys(*this, items->Count() - sumRows, column);

  listviewrows::UpdateLock lock(items);
  // saved[0] holds the last row. Appending in reverse restores the sum rows' order, without their
  // data pointers.
  std::vector<STLUtil::StringList> saved(static_cast<size_t>(sumRows));  // the last row first
  for (STLUtil::StringList& cells : saved) {
    GetRow(cells, items->Count() - 1);
    DeleteLast();
  }
  keys.SortRows(*this, backward_);
  backward_ = !backward_;
  for (auto cells = saved.rbegin(); cells != saved.rend(); ++cells) Add(*cells);
}

void TQVListView::ColClick(int index) { ColClick(Columns()->Items(index)); }

int TQVListView::ListviewCompare(const vcl::TListItem* row1, const vcl::TListItem* row2,
                                 const vcl::TListColumn* column) {
  const int index = column->Index();
  const int result = listviewsort::Compare(listviewsort::KindOf(column), listviewsort::CellText(row1, index),
                                           listviewsort::CellText(row2, index));
  const auto* view = dynamic_cast<const TQVListView*>(row1->ListView());
  // A row of a list view that is not a TQVListView is never negated.
  return view != nullptr && view->backward_ ? -result : result;
}

void TQVListView::Sum(const std::string& columns, const std::string& label) {
  vcl::TListItems* items = Items();
  const int sumRows = std::clamp(sumRowsCount_, 0, items->Count());
  listviewrows::UpdateLock lock(items);
  // Example: 3 rows with SumRowsCount 2 leave 1 other row, so both sum rows go and nothing is
  // added.
  if (items->Count() - sumRows < 2) {
    for (int i = 0; i < sumRows; ++i) DeleteLast();
    sumRowsCount_ = 0;
    return;
  }
  STLUtil::StringList pieces;
  STLUtil::ParseString(columns, " ", pieces);
  const int labelColumn = StrUtil::ToInt(pieces.front());
  // The label column is checked before any total is computed and before any row is deleted.
  if (labelColumn < 0 || labelColumn >= Columns()->Count()) throw vcl::Exception(Msgpool::GetUiText("lv02", language_));
  std::vector<std::pair<int, std::string>> totals;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const int column = StrUtil::ToInt(pieces[i]);
    // Every total is computed before any row is deleted, so an error raised here leaves the list
    // as it was.
    totals.emplace_back(column, Qvutil::SumColumn(*this, column));
  }

  for (int i = 0; i < sumRows; ++i) DeleteLast();
  // This first appended row stays empty as the separator. The label is set after the totals, so it
  // overwrites a total in the same column.
  Add(std::string());
  vcl::TListItem* last = Add(std::string());
  for (const auto& [column, total] : totals) Set(last, column, total);
  Set(last, labelColumn, label);
  sumRowsCount_ = 2;
}
