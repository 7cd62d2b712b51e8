// Internal to components/ (not part of any API): TQVListView's row operations written once over
// a family of records. A family names its record, record list and caption list types, splits a
// captions text its own way and reads a value without changing the record:
//   struct Family {
//     using Record = ...; using Records = ...; using Captions = ...;
//     static Captions Split(const std::string& text);
//     static std::string ValueOf(const Record& record, const std::string& name);
//   };
// StandardRecords is the family of standard string maps; QVBase adds the family of QVProperty
// in qvlistview.base.cpp.
#pragma once

#include <algorithm>
#include <string>

#include "util/stlutil.h"
#include "vcl/listview.h"

namespace listviewrows {

// Holds the items' update bracket for its lifetime.
class UpdateLock {
 public:
  explicit UpdateLock(vcl::TListItems* items) : items_(items) { items_->BeginUpdate(); }
  ~UpdateLock() { items_->EndUpdate(); }
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

 private:
  vcl::TListItems* items_;
};

// Standard string maps: captions split keeping empty pieces, missing values read as empty.
struct StandardRecords {
  using Record = STLUtil::StringMap;
  using Records = STLUtil::RecordList;
  using Captions = STLUtil::StringList;
  static Captions Split(const std::string& text) {
    Captions captions;
    STLUtil::ParseString(text, "; ", captions);
    return captions;
  }
  static std::string ValueOf(const Record& record, const std::string& name) { return STLUtil::GetValue(record, name); }
};

// The cell of column in the row: the caption for 0, else sub-item column-1 (the class library's
// list error when the row has none).
inline std::string Cell(const vcl::TListItem* row, int column) {
  return column == 0 ? row->Caption() : row->SubItems()->Strings(column - 1);
}

// Whether the row has a cell in column.
inline bool HasCell(const vcl::TListItem* row, int column) {
  return column == 0 || (column > 0 && column - 1 < row->SubItems()->Count());
}

// Sets the cells of the row, the caption first: texts[0 .. count-1] (count at most texts' size).
template <class Texts>
void FillRow(vcl::TListItem* row, const Texts& texts, size_t count) {
  if (count == 0) return;
  row->SetCaption(texts[0]);
  for (size_t i = 1; i < count; ++i) row->SubItems()->Add(texts[i]);
}

// Add (values): the first min(values, columns) values as a new row; none: no row, null.
template <class Texts>
vcl::TListItem* AddValues(vcl::TCustomListView& list, const Texts& values) {
  const size_t count = std::min(values.size(), static_cast<size_t>(list.Columns()->Count()));
  if (count == 0) return nullptr;
  vcl::TListItem* row = list.Items()->Add();
  FillRow(row, values, count);
  return row;
}

// Add (record, captions): a new row with the record's values under the first min(captions,
// columns) captions, the caption always (empty without captions); data: the record.
template <class Family>
vcl::TListItem* AddRecord(vcl::TCustomListView& list, typename Family::Record& record,
                          const typename Family::Captions& captions) {
  vcl::TListItem* row = list.Items()->Add();
  row->SetData(&record);
  if (captions.empty()) return row;
  row->SetCaption(Family::ValueOf(record, captions[0]));
  const size_t count = std::min(captions.size(), static_cast<size_t>(list.Columns()->Count()));
  for (size_t i = 1; i < count; ++i) row->SubItems()->Add(Family::ValueOf(record, captions[i]));
  return row;
}

// Add (records, captions): "_index" = position written into each record, then AddRecord, all in
// one update after an allocation hint of the count. added (row, record) runs after each row.
template <class Family, class Added>
void AddRecords(vcl::TCustomListView& list, typename Family::Records& records, const std::string& captionsText,
                Added added) {
  const typename Family::Captions captions = Family::Split(captionsText);
  list.SetAllocBy(static_cast<int>(records.size()));
  UpdateLock lock(list.Items());
  for (size_t i = 0; i < records.size(); ++i) {
    records[i]["_index"] = std::to_string(i);
    added(AddRecord<Family>(list, records[i], captions), records[i]);
  }
}

// The core of Get: the fields named by the captions set from the row's cells, column i under
// caption i, while i is not above the row's number of sub-items; empty captions skipped.
template <class Record, class Captions>
void GetRecord(Record& record, const Captions& captions, const vcl::TListItem* row) {
  const vcl::TStrings* subItems = row->SubItems();
  const size_t cells = static_cast<size_t>(subItems->Count()) + 1;
  for (size_t i = 0; i < captions.size() && i < cells; ++i) {
    if (captions[i].empty()) continue;
    record[captions[i]] = i == 0 ? row->Caption() : subItems->Strings(static_cast<int>(i) - 1);
  }
}

// Calls visit (row) for the rows from 0 to rows - 1 in order. A row, its list of cells and the
// cells lie wherever they were made, so each is asked for some rows ahead of its use: the objects
// of many rows are on their way from memory at once, and a long list is read at the memory's
// pace rather than one wait per object.
template <class Visit>
void ForEachRowAhead(const vcl::TListItems* items, int rows, Visit visit) {
  constexpr int kAhead = 8;
  for (int i = 0; i < rows; ++i) {
    if (i + 3 * kAhead < rows) __builtin_prefetch(items->Item(i + 3 * kAhead));
    if (i + 2 * kAhead < rows) __builtin_prefetch(items->Item(i + 2 * kAhead)->SubItems());
    if (i + kAhead < rows) {
      const vcl::TStringList* cells = items->Item(i + kAhead)->SubItems();
      if (cells->Count() > 0) {
        __builtin_prefetch(&cells->StringAt(0));
        __builtin_prefetch(&cells->StringAt(cells->Count() - 1));
      }
    }
    visit(items->Item(i));
  }
}

// Calls visit (row) for every row in order, or for the selected ones with selectedOnly.
template <class Visit>
void ForEachRow(const vcl::TCustomListView& list, bool selectedOnly, Visit visit) {
  const vcl::TListItems* items = list.Items();
  for (int i = 0; i < items->Count(); ++i) {
    vcl::TListItem* row = items->Item(i);
    if (!selectedOnly || row->Selected()) visit(row);
  }
}

// Get (records, captions, selectedOnly): records replaced by one fresh record per row visited.
template <class Family>
void GetRecords(const vcl::TCustomListView& list, typename Family::Records& records, const std::string& captionsText,
                bool selectedOnly) {
  records.clear();
  const typename Family::Captions captions = Family::Split(captionsText);
  if (!selectedOnly) records.reserve(static_cast<size_t>(list.Items()->Count()));
  ForEachRow(list, selectedOnly, [&](const vcl::TListItem* row) { GetRecord(records.emplace_back(), captions, row); });
}

// Set (row, record, captions): the caption and the sub-items from the record's index operator
// (which adds a missing field), sub-items appended where the row has fewer.
template <class Record, class Captions>
void SetRecord(vcl::TListItem* row, Record& record, const Captions& captions) {
  if (captions.empty()) return;
  row->SetCaption(record[captions[0]]);
  vcl::TStrings* subItems = row->SubItems();
  for (size_t i = 1; i < captions.size(); ++i) {
    const int index = static_cast<int>(i) - 1;
    if (subItems->Count() <= index) {
      subItems->Add(record[captions[i]]);
    } else {
      subItems->SetStrings(index, record[captions[i]]);
    }
  }
}

// The cells of column of every row (or selected row), appended to values.
template <class Texts>
void ColumnCells(const vcl::TCustomListView& list, Texts& values, int column, bool selectedOnly) {
  ForEachRow(list, selectedOnly, [&](const vcl::TListItem* row) { values.emplace_back(Cell(row, column)); });
}

// Calls visit (caption, last) for every column in order (hidden ones only with includeHidden):
// its caption, "col" + its index when empty; last tells whether it is the list's last column.
template <class Hidden, class Visit>
void ForEachCaption(const vcl::TCustomListView& list, bool includeHidden, Hidden hidden, Visit visit) {
  const vcl::TListColumns* columns = list.Columns();
  for (int i = 0; i < columns->Count(); ++i) {
    const vcl::TListColumn* column = columns->Items(i);
    if (!includeHidden && hidden(column)) continue;
    visit(column->Caption().empty() ? "col" + std::to_string(i) : column->Caption(), i == columns->Count() - 1);
  }
}

// Deletes every selected row in one update, calling before (row) ahead of each; the next selected
// row is found before the current one goes.
template <class Before>
void DeleteSelected(vcl::TCustomListView& list, Before before) {
  UpdateLock lock(list.Items());
  vcl::TListItem* row = list.GetNextItem(nullptr, vcl::sdAll, vcl::isSelected);
  while (row != nullptr) {
    vcl::TListItem* next = list.GetNextItem(row, vcl::sdAll, vcl::isSelected);
    before(row);
    row->Delete();
    row = next;
  }
}

// The clipboard text of the rows (or the selected ones), the visible cells of a row joined by TAB
// (a row stops at its first missing cell). The earlier edition ends every row with CR LF; QVBase
// joins the rows with CR LF, after a header line of the visible captions when some visible
// caption is not empty and every row is selected. In qvlistview_export.cpp.
std::string ClipboardText(vcl::TCustomListView& list, bool selectedOnly);

}  // namespace listviewrows
