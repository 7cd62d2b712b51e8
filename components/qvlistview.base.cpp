// What only QVBase holds of TQVListView: its registration, the forms over the system's types
// (QVString, QVStringVector, QVProperty, QVPropertyVector) and printing.
#include <utility>

#include "components/internal/family.h"
#include "components/internal/listviewrows.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"

namespace {

// QVProperty records: captions split dropping empty pieces, missing values read as empty.
struct SystemRecords {
  using Record = QVProperty;
  using Records = QVPropertyVector;
  using Captions = QVStringVector;
  // Splits at "; " and drops empty pieces, so "A; ; B" gives A and B.
  static Captions Split(const std::string& text) { return QVStringVector(text, "; ", false); }
  // Reads through a const record, so adding rows never inserts keys into the caller's record.
  static std::string ValueOf(const Record& record, const std::string& name) { return record.GetValue(name); }
};

}  // namespace

void Qvlistview::Register() { family::RegisterOn<TQVListView>(family::kPageWin32); }

// Adding rows.

vcl::TListItem* TQVListView::Add(const QVStringVector& values) { return listviewrows::AddValues(*this, values); }

// Unlike the string-map overload, this adds no mapRows_ entry, so ClearSelectedAndProperty treats
// this row's data as a QVProperty.
vcl::TListItem* TQVListView::Add(QVProperty& record, const QVStringVector& captions) {
  return listviewrows::AddRecord<SystemRecords>(*this, record, captions);
}

vcl::TListItem* TQVListView::Add(QVProperty& record, const QVString& captions) {
  return Add(record, SystemRecords::Split(captions));
}

void TQVListView::Add(QVPropertyVector& records, const QVString& captions) {
  // The callback is empty because property rows need no mapRows_ entry.
  listviewrows::AddRecords<SystemRecords>(*this, records, captions, [](const vcl::TListItem*, const QVProperty&) {});
}

// Reading rows into records.

void TQVListView::Get(QVProperty& record, const QVStringVector& captions, const vcl::TListItem* row) {
  // A null row leaves record as it was.
  if (row != nullptr) listviewrows::GetRecord(record, captions, row);
}

void TQVListView::Get(QVProperty& record, const QVString& captions, const vcl::TListItem* row) {
  Get(record, SystemRecords::Split(captions), row);
}

// With nothing selected, Selected() is null and record stays as given.
void TQVListView::GetSelected(QVProperty& record, const QVString& captions) { Get(record, captions, Selected()); }

void TQVListView::Get(QVPropertyVector& records, const QVString& captions, bool selectedOnly) {
  listviewrows::GetRecords<SystemRecords>(*this, records, captions, selectedOnly);
}

std::string TQVListView::GetWithCaption(QVPropertyVector& records, bool selectedOnly) {
  // Reads the cells under every caption, hidden columns included, but returns only the visible
  // columns' captions, joined by "; ".
  Get(records, GetCaptions(true), selectedOnly);
  return GetCaptions(false);
}

void TQVListView::GetCaptions(QVPropertyVector& records, bool includeHidden) const {
  listviewrows::ForEachCaption(*this, includeHidden, IsHiddenColumn, [&records](const std::string& caption, bool) {
    // Each caption becomes a one-field record that maps the caption to itself; emplace_back
    // returns the new record.
    records.emplace_back()[caption] = caption;
  });
}

// Reading cells as text.

void TQVListView::Get(QVStringVector& values, int column, bool selectedOnly) const {
  // Clears first, so values holds only this column's cells.
  values.clear();
  listviewrows::ColumnCells(*this, values, column, selectedOnly);
}

void TQVListView::GetByColumn(QVStringVector& values, int column, bool selectedOnly) const {
  Get(values, column, selectedOnly);
}

void TQVListView::GetByColumn(QVStringVector& values, const QVString& caption, bool selectedOnly) const {
  // GetColumnIndex matches caption as a substring of a column caption, first match first; an empty
  // caption or no match gives -1 and an emptied values.
  const int column = GetColumnIndex(caption);
  if (column < 0) {
    values.clear();
    return;
  }
  Get(values, column, selectedOnly);
}

// Writing cells.

void TQVListView::Set(vcl::TListItem* row, QVProperty& record, const QVString& captions) {
  if (row != nullptr) listviewrows::SetRecord(row, record, SystemRecords::Split(captions));
}

void TQVListView::SetSelected(QVProperty& record, const QVString& captions) {
  // Acts only when at least one row is selected, on the row Selected() returns.
  if (SelCount() != 0) Set(Selected(), record, captions);
}

void TQVListView::SetSelected(STLUtil::StringMap& map, const std::string& captions) {
  if (SelCount() != 0) Set(Selected(), map, captions);
}

// Deleting.

void TQVListView::ClearSelectedAndProperty() {
  // Runs for each selected row before it is deleted; the row's mapRows_ entry decides how its data
  // is read.
  listviewrows::DeleteSelected(*this, [this](const vcl::TListItem* row) {
    const auto map = mapRows_.find(row);
    // Data counts as a string map only while it is still the pointer recorded for the row; any
    // other non-null data is taken for a QVProperty.
    const bool isMap = map != mapRows_.end() && map->second == row->Data();
    if (map != mapRows_.end()) mapRows_.erase(map);
    if (row->Data() == nullptr) return;
    if (isMap) {
      // The record is emptied, not freed; the caller keeps it.
      static_cast<STLUtil::StringMap*>(row->Data())->clear();
    } else {
      static_cast<QVProperty*>(row->Data())->clear();
    }
  });
}

// Printing.

bool TQVListView::PrintList(bool selectedOnly, const QVString& title) {
  QVProperty record;
  // The title goes in as the single TITLE field of a config record.
  record["TITLE"] = title;
  return PrintList(selectedOnly, record);
}

bool TQVListView::PrintList(bool selectedOnly, const QVProperty& record) {
  QVIniPlus request;
  // The record becomes the first entry of the CONFIG section.
  request["CONFIG"].push_back(record);
  return PrintList(selectedOnly, request);
}

bool TQVListView::PrintList(bool selectedOnly, QVIniPlus& request) {
  QVPropertyVector rows;
  // rows holds every column, hidden ones too, while fields names only the visible columns.
  GetWithCaption(rows, selectedOnly);
  QVPropertyVector fields;
  GetCaptions(fields, false);
  QVPropertyVector& config = request["CONFIG"];
  // An empty CONFIG gets one record, so SECID has a place to go.
  if (config.empty()) config.emplace_back();
  // The parent's name followed by the list's; e.g. parent Panel1 and list lv give Panel1lv, and
  // without a parent just lv.
  config.front()["SECID"] = (Parent() != nullptr ? Parent()->Name() : std::string()) + Name();
  // Assignment replaces any RECORDS or RECORDS_FIELDS the request already held.
  request["RECORDS"] = std::move(rows);
  request["RECORDS_FIELDS"] = std::move(fields);
  return Qvutil::SendPrintRequest(request);
}
