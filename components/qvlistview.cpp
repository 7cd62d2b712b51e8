/*
 * Implements the list view that both editions share. It works in report style with column clicks
 * and read-only captions. Columns are built from a "caption:width:align" text, and rows are added
 * from plain values or string maps, read back into maps or text, written and deleted. Row and
 * record conversion goes through listviewrows helpers, parametrised by a record traits type. In
 * QVBase, mapRows_ remembers which rows point at a string map, and DeleteRow, Clear, ClearSelected
 * and ClearSelectedAndProperty drop the entries of the rows they remove.
 */
#include "components/qvlistview.h"

#include <algorithm>

#include "components/internal/listviewrows.h"
#include "components/msgpool.h"
#include "text/mbcs.h"
#include "text/recordtext.h"
#include "util/strutil.h"
#include "vcl/messages.h"
#include "vcl/sysutils.h"

namespace {

// What the two editions do differently, all of it: QVBase also fills rows from QVProperty records,
// so it remembers which rows point at standard string maps (ClearSelectedAndProperty empties
// either kind).
constexpr bool kRemembersMapRows = QV_EDITION_V1 == 0;

using listviewrows::StandardRecords;

}  // namespace

TQVListView::TQVListView(vcl::TComponent* owner) : Qvlistview::Base(owner) {
  SetColumnClick(true);
  SetViewStyle(vcl::vsReport);
  SetReadOnly(true);
}

// Columns.

void TQVListView::SetColumns(const std::string& text) {
  vcl::TListColumns* columns = Columns();
  columns->Clear();
  STLUtil::StringList entries;
  // Entries split at "; ", each "caption:width:align"; e.g. "Name:120:L; Id:-1:R" gives a 120-wide
  // left-aligned column and a hidden right-aligned one.
  STLUtil::ParseString(text, "; ", entries);
  for (const std::string& entry : entries) {
    vcl::TListColumn* column = columns->Add();
    STLUtil::StringList fields;
    STLUtil::ParseString(entry, ":", fields);
    // The throw comes after Clear and after this column was added, so the earlier columns and one
    // empty column remain.
    if (fields.size() < 3) throw vcl::Exception("parameter sColumns for SetColumns is not valid - " + text);
    column->SetCaption(fields[0]);
    const int width = StrUtil::ToInt(fields[1]);
    if (width < 0) {
      // A negative width hides the column by setting width and maximum width to 1, the marker
      // IsHiddenColumn tests.
      column->SetWidth(1);
      column->SetMaxWidth(1);
    } else {
      column->SetWidth(width);
    }
    // Only the first letter counts, case-sensitive; any other letter, or none, keeps the column's
    // default alignment.
    switch (fields[2].empty() ? '\0' : fields[2][0]) {
      case 'C':
        column->SetAlignment(vcl::taCenter);
        break;
      case 'L':
        column->SetAlignment(vcl::taLeftJustify);
        break;
      case 'R':
        column->SetAlignment(vcl::taRightJustify);
        break;
      default:
        break;
    }
  }
}

void TQVListView::ResetColWidth(std::string text) {
  STLUtil::StringList widths;
  // Widths apply in column order; extra widths, or columns beyond the last width, are left as they
  // are.
  STLUtil::ParseString(text, recordtext::kFieldSeparator, widths);
  const int count = std::min(static_cast<int>(widths.size()), Columns()->Count());
  for (int i = 0; i < count; ++i) Columns()->Items(i)->SetWidth(StrUtil::ToInt(widths[static_cast<size_t>(i)]));
}

int TQVListView::GetColumnIndex(const std::string& caption) const {
  if (caption.empty()) return -1;
  for (int i = 0; i < Columns()->Count(); ++i) {
    // The first column whose caption contains caption wins, so "Id" also matches a column named
    // "Valid".
    if (mbcs::Find(Columns()->Items(i)->Caption(), caption) != std::string::npos) return i;
  }
  return -1;
}

int TQVListView::GetColumnsWidth() const {
  int width = 0;
  // Hidden columns add their width of 1 or 0.
  for (int i = 0; i < Columns()->Count(); ++i) width += Columns()->Items(i)->Width();
  return width;
}

bool TQVListView::IsHiddenColumn(const vcl::TListColumn* column) {
  // Either SetColumns' width-1 marker or a width of 0 counts as hidden.
  return column->MaxWidth() == 1 || column->Width() == 0;
}

std::string TQVListView::GetCaptions(bool includeHidden) const {
  std::string text;
  listviewrows::ForEachCaption(*this, includeHidden, IsHiddenColumn, [&text](const std::string& caption, bool last) {
    text += caption;
    // Joined with "; ", the separator SetColumns splits on.
    if (!last) text += "; ";
  });
  return text;
}

// Adding rows.

vcl::TListItem* TQVListView::Add(const STLUtil::StringList& values) { return listviewrows::AddValues(*this, values); }

vcl::TListItem* TQVListView::Add(const std::string& text) {
  listviewrows::UpdateLock lock(Items());
  vcl::TListItem* row = Items()->Add();
  row->SetCaption(text);
  // The same text fills every column: the caption, then one sub-item for each further column.
  for (int i = 1; i < Columns()->Count(); ++i) row->SubItems()->Add(text);
  return row;
}

vcl::TListItem* TQVListView::Add(STLUtil::StringMap& map, const STLUtil::StringList& captions) {
  vcl::TListItem* row = listviewrows::AddRecord<StandardRecords>(*this, map, captions);
  // Only the address of map is kept, so map must stay where it is while the row exists.
  if (kRemembersMapRows) mapRows_[row] = &map;
  return row;
}

vcl::TListItem* TQVListView::Add(STLUtil::StringMap& map, const std::string& captions) {
  return Add(map, StandardRecords::Split(captions));
}

void TQVListView::Add(STLUtil::RecordList& maps, const std::string& captions) {
  listviewrows::AddRecords<StandardRecords>(*this, maps, captions, [this](const vcl::TListItem* row, const auto& map) {
    if (kRemembersMapRows) mapRows_[row] = &map;
  });
}

// Reading rows into records.

void TQVListView::Get(STLUtil::StringMap& map, const STLUtil::StringList& captions, const vcl::TListItem* row) {
  if (row != nullptr) listviewrows::GetRecord(map, captions, row);
}

void TQVListView::Get(STLUtil::StringMap& map, const std::string& captions, const vcl::TListItem* row) {
  Get(map, StandardRecords::Split(captions), row);
}

void TQVListView::Get(STLUtil::StringMap& map, const STLUtil::StringList& captions, int line) {
  // The message under key lv03 is taken in the list's language_.
  if (line < 0 || line >= Items()->Count()) throw vcl::Exception(Msgpool::GetUiText("lv03", language_));
  Get(map, captions, Items()->Item(line));
}

void TQVListView::GetSelected(STLUtil::StringMap& map, const std::string& captions) { Get(map, captions, Selected()); }

void TQVListView::Get(STLUtil::RecordList& maps, const std::string& captions, bool selectedOnly) {
  listviewrows::GetRecords<StandardRecords>(*this, maps, captions, selectedOnly);
}

std::string TQVListView::GetWithCaption(STLUtil::RecordList& maps, bool selectedOnly) {
  Get(maps, GetCaptions(true), selectedOnly);
  return GetCaptions(false);
}

// Reading cells as text.

std::string TQVListView::GetListItemAt(int row, int column) const {
  if (row < 0 || row >= Items()->Count()) throw vcl::Exception(Msgpool::GetUiText("lv01", language_));
  // The row is checked first, so when both are out of range the row error is raised.
  if (column < 0 || column >= Columns()->Count()) throw vcl::Exception(Msgpool::GetUiText("lv02", language_));
  return listviewrows::Cell(Items()->Item(row), column);
}

std::string TQVListView::GetSelectedColumn(int column) const {
  const vcl::TListItem* row = Selected();
  // No selection maps to row -1, so GetListItemAt raises its row error instead of reading a null
  // row.
  return GetListItemAt(row == nullptr ? -1 : row->Index(), column);
}

void TQVListView::GetRow(STLUtil::StringList& cells, int row) const {
  // No range check here: row must be a valid index.
  const vcl::TListItem* item = Items()->Item(row);
  cells.push_back(item->Caption());
  const vcl::TStrings* subItems = item->SubItems();
  // Appends the caption, then the sub-items; cells already in the vector stay first.
  for (int i = 0; i < subItems->Count(); ++i) cells.push_back(subItems->Strings(i));
}

void TQVListView::Get(STLUtil::StringList& values, int column, bool selectedOnly) const {
  values.clear();
  listviewrows::ColumnCells(*this, values, column, selectedOnly);
}

// Writing cells.

void TQVListView::Set(vcl::TListItem* row, int column, const std::string& text) {
  if (row == nullptr) return;
  // Column 0 is the caption and column n is sub-item n - 1; e.g. column 2 writes SubItems[1].
  if (column == 0) {
    row->SetCaption(text);
  } else {
    row->SubItems()->SetStrings(column - 1, text);
  }
}

void TQVListView::Set(int line, int column, const std::string& text) { Set(Items()->Item(line), column, text); }

void TQVListView::Set(vcl::TListItem* row, STLUtil::StringMap& map, const std::string& captions) {
  if (row != nullptr) listviewrows::SetRecord(row, map, StandardRecords::Split(captions));
}

// Selecting and deleting.

void TQVListView::SelectItem(const std::string& text, int column) {
  // Only text is trimmed, so a cell must equal the trimmed text exactly; blank text selects
  // nothing.
  const std::string wanted = StrUtil::Trim(text);
  if (wanted.empty()) return;
  for (int i = 0; i < Items()->Count(); ++i) {
    vcl::TListItem* row = Items()->Item(i);
    // HasCell skips rows too short to have the column.
    if (!listviewrows::HasCell(row, column) || listviewrows::Cell(row, column) != wanted) continue;
    // Only the first match is selected, and earlier selections are not cleared here.
    row->SetSelected(true);
    SetFocus();
    // The index comes from Selected(), the first selected row, which in a multi-select list may
    // come before this one; lParam 1 accepts a partly visible row.
    Perform(vcl::LVM_ENSUREVISIBLE, static_cast<vcl::WPARAM>(Selected()->Index()), 1);
    return;
  }
}

void TQVListView::DeleteRow(int index) {
  const vcl::TListItem* row = Items()->Item(index);
  // The entry is erased before the row is deleted, while the pointer still names a live row.
  mapRows_.erase(row);
  Items()->Delete(index);
}

void TQVListView::DeleteLast() {
  // Does nothing on an empty list.
  if (Items()->Count() > 0) DeleteRow(Items()->Count() - 1);
}

void TQVListView::Clear() {
  {
    listviewrows::UpdateLock lock(Items());
    // The base Clear runs inside the lock's scope, and the lock ends before the bookkeeping below.
    Qvlistview::Base::Clear();
  }
  // All rows are gone, so all remembered maps are forgotten and sumRowsCount_ restarts at 0.
  mapRows_.clear();
  sumRowsCount_ = 0;
}

void TQVListView::ClearSelected() {
  // Rows only lose their mapRows_ entries; unlike ClearSelectedAndProperty, the caller's maps are
  // left untouched.
  listviewrows::DeleteSelected(*this, [this](const vcl::TListItem* row) { mapRows_.erase(row); });
}

bool TQVListView::IsAllChecked() const {
  if (!Checkboxes()) return false;
  for (int i = 0; i < Items()->Count(); ++i) {
    if (Items()->Item(i)->Checked()) return true;
  }
  return false;
}
