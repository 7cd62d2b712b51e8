// TQVListView (unit Qvlistview): the library's list view on the class library's TListView (its
// TCustomListView in the earlier edition), on palette page "QVComponents Win32" (QVBase registers it, the
// earlier edition does not). A report-style list whose columns come from one column text and
// whose rows are filled from, and read back into, records.
//
// Rows: an item's caption is the cell of column 0, its sub-item i-1 the cell of column i. The record
// forms of Add set the row's data pointer to the caller's record itself (not a copy): the caller keeps
// the records alive and unmoved while the rows exist; the list never frees them, and
// ClearSelectedAndProperty empties them.
//
// Captions texts: several operations take the captions of the record fields as one text joined by "; ".
// The forms over the system's types (QVString, QVProperty, QVPropertyVector, QVStringVector) split it
// dropping empty pieces; the forms over standard strings and maps keep them ("A; ; C" names two fields
// there, three here, the middle one empty). The cell of column i is stored under, or taken from, the i-th
// caption.
//
// Hidden columns: a column whose MaxWidth is 1 or whose Width is 0. They still hold cells and appear in
// the reads that ask for every caption.
//
// Errors: the class library's general exception (vcl::Exception) with the message pool's text in the
// list's Language: "lv01" for a row outside the list, "lv02" for a column outside it (both from
// GetListItemAt), "lv03" for Get by line. A negative row or column is outside too. A missing row or
// sub-item elsewhere raises the class library's list error (vcl::EListError). Nothing is caught.
//
// Sorting: a click on a column header sorts the rows above the sum rows by that column's Tag (1
// integer, 2 amount, any other text), each list view in its own direction: its first sort
// ascending, each later one the reverse of the one before. Sum rows: the last SumRowsCount rows,
// which sorting keeps at the end in their order and Sum replaces.
//
// Saving and printing (QVBase): SaveToFile writes the rows under the visible columns to a file
// whose extension says the form (Qvutil::SaveRowsToFile); PrintList hands them to the client's
// print module through the shared store (Qvutil::SendPrintRequest). The default popup menu
// ("MyPopup", built at the first mouse button that goes down) and the Ctrl shortcuts save, copy
// and print.
//
// The earlier edition holds only the forms over standard strings, lists and maps, and has no
// EnableDefaultPopup, SetSelected, ClearSelectedAndProperty or GetByColumn; no popup menu, no
// shortcuts and no printing; its copy to the clipboard takes every row without a header.
// Used on the thread that runs the windows.
#pragma once

#include <string>
#include <type_traits>
#include <unordered_map>

#include "components/qvtypes.h"
#include "edition/export.h"
#include "util/stlutil.h"
#include "vcl/listview.h"

#if !QV_EDITION_V1
#include "core/qviniplus.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#endif

namespace Qvlistview {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomListView, vcl::TListView>;

}  // namespace Qvlistview

class QV_API TQVListView : public Qvlistview::Base {
  VCL_CLASS(TQVListView, Qvlistview::Base)
  // ViewStyle vsReport, ColumnClick, ReadOnly and EnableDefaultPopup true, Language ltGB,
  // SumRowsCount 0.
  explicit TQVListView(vcl::TComponent* owner);

  // Published properties; the setters only store the value. ViewStyle, ColumnClick and ReadOnly
  // are the class library's.
  // The language of the component's own messages (Msgpool::GetUiText).
  TLanguageType Language() const { return language_; }
  void SetLanguage(TLanguageType language) { language_ = language; }
  // How many rows at the end of the list are sum rows that sorting keeps at the end.
  int SumRowsCount() const { return sumRowsCount_; }
  void SetSumRowsCount(int count) { sumRowsCount_ = count; }
  // Read only: GetColumnsWidth.
  int ColumnsWidth() const { return GetColumnsWidth(); }
#if !QV_EDITION_V1
  bool EnableDefaultPopup() const { return enableDefaultPopup_; }
  void SetEnableDefaultPopup(bool enable) { enableDefaultPopup_ = enable; }
#endif

  // Columns.

  // Replaces the columns (rows stay) with those of text: entries joined by "; ", each
  // "caption:width:align". Width is StrUtil::ToInt ("0x" hexadecimal); a negative width hides the
  // column (Width and MaxWidth 1), 0 hides it too. Align by its first character: 'C' centre,
  // 'L' left, 'R' right, any other leaves left. Fields after the third are ignored. An entry of
  // fewer than 3 fields (an empty text or a trailing "; " included) raises vcl::Exception
  // "parameter sColumns for SetColumns is not valid - " + text; the columns made so far stay, the
  // new empty one of that entry included.
  void SetColumns(const std::string& text);
  // Sets the width of column i to StrUtil::ToInt of piece i of text cut at " ;", for every i
  // below both counts; nothing else.
  void ResetColWidth(std::string text);
  // The first column whose caption holds caption (case-sensitive, on character boundaries), or
  // -1 (also for an empty caption).
  int GetColumnIndex(const std::string& caption) const;
  // The sum of the widths of every column, hidden ones included.
  int GetColumnsWidth() const;
  static bool IsHiddenColumn(const vcl::TListColumn* column);
  // The captions of the columns in order, hidden ones only with includeHidden; an empty caption
  // is written "col" + its index; each is followed by "; " unless its column is the list's last.
  std::string GetCaptions(bool includeHidden) const;

  // Adding rows, at the end. The forms that return a row return the new one.

  // The first min(values, columns) values as one row (no data); none: no row, null.
  vcl::TListItem* Add(const STLUtil::StringList& values);
  // A row with the text in every column (at least the caption).
  vcl::TListItem* Add(const std::string& text);
  // A row of the map's values under the captions (the empty text for a missing one, the map not
  // changed), the caption first, up to the number of columns; the caption always; data: the map.
  vcl::TListItem* Add(STLUtil::StringMap& map, const STLUtil::StringList& captions);
  vcl::TListItem* Add(STLUtil::StringMap& map, const std::string& captions);
  // Writes "_index" = the decimal position into each map, then adds it as above, all in one
  // update after an AllocBy hint of the count.
  void Add(STLUtil::RecordList& maps, const std::string& captions);
#if !QV_EDITION_V1
  vcl::TListItem* Add(const QVStringVector& values);
  vcl::TListItem* Add(QVProperty& record, const QVStringVector& captions);
  vcl::TListItem* Add(QVProperty& record, const QVString& captions);
  void Add(QVPropertyVector& records, const QVString& captions);
#endif

  // Reading rows into records. The core: for captions i = 0, 1, ... while i is not above the
  // row's number of sub-items, the field named caption i (skipped when empty) is set to the cell of
  // column i. Other fields of the record stay; a null row leaves the record as it was.
  void Get(STLUtil::StringMap& map, const STLUtil::StringList& captions, const vcl::TListItem* row);
  void Get(STLUtil::StringMap& map, const std::string& captions, const vcl::TListItem* row);
  // The core on row number line; a line outside the list raises lv03.
  void Get(STLUtil::StringMap& map, const STLUtil::StringList& captions, int line);
  // The core on the first selected row; with none the map stays as it was.
  void GetSelected(STLUtil::StringMap& map, const std::string& captions);
  // Replaces maps with one fresh map per row (per selected row with selectedOnly), filled by the
  // core.
  void Get(STLUtil::RecordList& maps, const std::string& captions, bool selectedOnly);
  // Get (maps, GetCaptions (true), selectedOnly); returns GetCaptions (false).
  std::string GetWithCaption(STLUtil::RecordList& maps, bool selectedOnly);
#if !QV_EDITION_V1
  void Get(QVProperty& record, const QVStringVector& captions, const vcl::TListItem* row);
  void Get(QVProperty& record, const QVString& captions, const vcl::TListItem* row);
  void GetSelected(QVProperty& record, const QVString& captions);
  void Get(QVPropertyVector& records, const QVString& captions, bool selectedOnly);
  std::string GetWithCaption(QVPropertyVector& records, bool selectedOnly);
  // Appends one record {caption = caption} per column GetCaptions (includeHidden) writes.
  void GetCaptions(QVPropertyVector& records, bool includeHidden) const;
#endif

  // Reading cells as text.

  // The cell; lv01 for a row outside the list, lv02 for a column outside the columns.
  std::string GetListItemAt(int row, int column) const;
  // GetListItemAt on the first selected row; lv01 when none is selected.
  std::string GetSelectedColumn(int column) const;
  // Appends the row's caption and then each of its sub-items.
  void GetRow(STLUtil::StringList& cells, int row) const;
  // Replaces values with the cell of column of every row (or every selected row).
  void Get(STLUtil::StringList& values, int column, bool selectedOnly) const;
#if !QV_EDITION_V1
  void Get(QVStringVector& values, int column, bool selectedOnly) const;
  void GetByColumn(QVStringVector& values, int column, bool selectedOnly) const;
  // The column found by GetColumnIndex (caption); none: an empty list.
  void GetByColumn(QVStringVector& values, const QVString& caption, bool selectedOnly) const;
#endif

  // Writing cells.

  // Column 0: the caption; else sub-item column-1, which must exist. A null row: nothing.
  void Set(vcl::TListItem* row, int column, const std::string& text);
  void Set(int line, int column, const std::string& text);
  // The caption and the sub-items from the map's values under the captions (read with the map's
  // index operator, so a missing field is added, empty), sub-items appended where the row has
  // fewer; not limited by the number of columns.
  void Set(vcl::TListItem* row, STLUtil::StringMap& map, const std::string& captions);
#if !QV_EDITION_V1
  void Set(vcl::TListItem* row, QVProperty& record, const QVString& captions);
  // The matching Set on the first selected row; with none, nothing.
  void SetSelected(QVProperty& record, const QVString& captions);
  void SetSelected(STLUtil::StringMap& map, const std::string& captions);
  // The class library's Selected setter.
  using Qvlistview::Base::SetSelected;
#endif

  // Selecting and deleting.

  // Selects the first row whose cell of column equals text without its leading and trailing
  // blanks, focuses the list (the class library raises when it cannot take the focus) and
  // scrolls its first selected row into view (LVM_ENSUREVISIBLE); blanks only, or no such row:
  // nothing.
  void SelectItem(const std::string& text, int column);
  // Deletes row index (vcl::EListError when there is none).
  void DeleteRow(int index);
  // Deletes the last row when there is one.
  void DeleteLast();
  // Deletes every row in one update; the columns stay, SumRowsCount becomes 0.
  void Clear() override;
  // Deletes every selected row in one update.
  void ClearSelected();
#if !QV_EDITION_V1
  // ClearSelected, each deleted row's record emptied first (every field removed; the record
  // itself stays with its owner).
  void ClearSelectedAndProperty();
#endif
  // False without Checkboxes; true as soon as one row is checked (one, not all).
  bool IsAllChecked() const;

  // Sorting and sums.

  // The header click: OnColumnClick; then, unless the list has exactly one row, the sum rows
  // (at most as many as there are rows) are taken off the end, the other rows sorted stably by
  // the column in this list's direction, the direction reversed, and the sum rows appended again
  // in their order, as rows of their cells without data. Every cell of the column is converted
  // before a row moves: an amount the currency conversion rejects raises vcl::EConvertError with
  // the list as it was. A row without a cell in the column sorts as the empty text.
  void ColClick(vcl::TListColumn* column) override;
  // The header click on the column with that index (virtual: a derived list may take it).
  virtual void ColClick(int index);
  // The comparison of the sort, below 0, 0 or above 0 as row1 sorts before, with or after row2
  // by the column: Tag 1 the integers (StrUtil::ToInt), Tag 2 the amounts (NormalizeAmount, then
  // the currency conversion), any other Tag CompareText; the empty text and an amount the
  // conversion rejects count 0; negated when the rows' list view sorts backward now. Never
  // throws.
  static int ListviewCompare(const vcl::TListItem* row1, const vcl::TListItem* row2, const vcl::TListColumn* column);
  // Appends the two sum rows (empty cells; the first stays a separator line) and sets
  // SumRowsCount to 2; sum rows already there are left out of the totals and replaced. columns:
  // column numbers split at " " (empty pieces kept, each StrUtil::ToInt), the first the label's
  // column, each later one a column whose total (Qvutil::SumColumn) goes into the last row; then
  // the label. Totals are computed before a row changes: a column outside the list raises lv02,
  // a rejected amount or a total beyond the currency range vcl::EConvertError, the list as it
  // was. With fewer than 2 rows other than sum rows: the sum rows go, SumRowsCount 0.
  void Sum(const std::string& columns, const std::string& label);

  // Copy and save.

#if QV_EDITION_V1
  // Puts the rows on the clipboard (Qvutil::CopyTextToClipboard): every row, each ended by
  // CR LF, its visible cells joined by TAB (a row stops at its first missing cell).
  void ExportToClipboard();
#else
  // Puts the rows (or the selected ones) on the clipboard (Qvutil::CopyTextToClipboard), rows
  // joined by CR LF, the visible cells of a row joined by TAB (a row stops at its first missing
  // cell). A header line of the visible captions ("col" + index for an empty one, each followed
  // by TAB unless its column is the list's last) comes first when some visible caption is not
  // empty and every row is selected.
  void ExportToClipboard(bool selectedOnly);
#endif
  // With rows: asks for the path in the save dialog (filter "*.xls|*.xls|*.txt|*.txt") and
  // saves there; 0 without rows or when the dialog gives no path.
  int SaveToFile(bool selectedOnly);
  // Saves every row (or the selected ones) under the visible columns with
  // Qvutil::SaveRowsToFile and answers its result; 0 for an empty path or a list without rows.
  int SaveToFile(const std::string& path, bool selectedOnly);
  // A path given without selectedOnly would select the form above through bool.
  int SaveToFile(const char* path) = delete;

#if !QV_EDITION_V1
  // Printing. Each answers Qvutil::SendPrintRequest's result; a store that cannot be loaded
  // raises its TException.

  // PrintList with a CONFIG record holding TITLE = title.
  bool PrintList(bool selectedOnly, const QVString& title);
  // PrintList with a request whose section CONFIG holds a copy of the record.
  bool PrintList(bool selectedOnly, const QVProperty& record);
  // Fills the request and sends it: the first CONFIG record gets SECID (the parent control's
  // name followed by this list's), or a record of SECID alone is appended to an empty CONFIG;
  // RECORDS becomes the records of the rows (or the selected ones) under every column's caption,
  // RECORDS_FIELDS one record {caption = caption} per visible column; other sections stay.
  bool PrintList(bool selectedOnly, QVIniPlus& request);

  // The default popup menu and the shortcuts.

  // Any mouse button going down: InitPopupMenu, then the class library's handling.
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
  // Builds the popup menu "MyPopup" (owned by the list view, left aligned, popping up by itself)
  // with its nine items, captions in Language ("Select All" shown only with MultiSelect), unless
  // EnableDefaultPopup is off or the list view has a popup menu already.
  void InitPopupMenu();
  // A menu item's click: by the first shortcut text its caption holds, in the order Ctrl-S,
  // Ctrl-1, Ctrl-2, Ctrl-C, Ctrl-P, Ctrl-3, Ctrl-A: save all or the selected rows, copy all or
  // the selected rows, print all or the selected rows, select all.
  void PopupMenuOnClick(vcl::TObject* sender);
  // A key released with Ctrl: A selects all (MultiSelect only), S saves all, 1 saves the
  // selected rows, C copies the selected rows, 2 copies all, P prints all, 3 prints the selected
  // rows; then the class library's handling.
  void KeyUp(vcl::WORD& key, vcl::TShiftState shift) override;
#endif

 protected:
  // The class library's OnSelectItem hook.
  using Qvlistview::Base::SelectItem;

 private:
  int sumRowsCount_ = 0;
  TLanguageType language_ = ltGB;
#if !QV_EDITION_V1
  bool enableDefaultPopup_ = true;
#endif
  // QVBase: the rows whose data is a standard string map (the map forms of Add), with that map,
  // so that ClearSelectedAndProperty empties each record as the type it is.
  std::unordered_map<const vcl::TListItem*, const void*> mapRows_;
  // The direction of this list's next sort: its first sort ascends, each later one reverses.
  bool backward_ = false;
};

#if !QV_EDITION_V1
namespace Qvlistview {

// Registers TQVListView on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistview
#endif
