// TQVListView (unit Qvlistview): the library's list view on the class library's TListView (its
// TCustomListView in the earlier edition), on palette page "QVComponents Win32" (QVBase registers it, the
// earlier edition does not). A report-style list whose columns come from one specification text and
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
// The earlier edition holds only the forms over standard strings, lists and maps, and has no
// EnableDefaultPopup, SetSelected, ClearSelectedAndProperty or GetByColumn.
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
#include "core/qvproperty.h"
#include "core/qvstring.h"
#endif

namespace qvlistview {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomListView, vcl::TListView>;

}  // namespace qvlistview

class QV_API TQVListView : public qvlistview::Base {
  VCL_CLASS(TQVListView, qvlistview::Base)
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

  // Replaces the columns (rows stay) with those of spec: entries joined by "; ", each
  // "caption:width:align". Width is StrUtil::ToInt ("0x" hexadecimal); a negative width hides the
  // column (Width and MaxWidth 1), 0 hides it too. Align by its first character: 'C' centre,
  // 'L' left, 'R' right, any other leaves left. Fields after the third are ignored. An entry of
  // fewer than 3 fields (an empty spec or a trailing "; " included) raises vcl::Exception
  // "parameter sColumns for SetColumns is not valid - " + spec; the columns made so far stay, the
  // new empty one of that entry included.
  void SetColumns(const std::string& spec);
  // Sets the width of column i to StrUtil::ToInt of piece i of spec cut at " ;", for every i
  // below both counts; nothing else.
  void ResetColWidth(std::string spec);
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
  using qvlistview::Base::SetSelected;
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

 protected:
  // The class library's OnSelectItem hook.
  using qvlistview::Base::SelectItem;

 private:
  int sumRowsCount_ = 0;
  TLanguageType language_ = ltGB;
#if !QV_EDITION_V1
  bool enableDefaultPopup_ = true;
#endif
  // QVBase: the rows whose data is a standard string map (the map forms of Add), with that map,
  // so that ClearSelectedAndProperty empties each record as the type it is.
  std::unordered_map<const vcl::TListItem*, const void*> mapRows_;
};

#if !QV_EDITION_V1
namespace Qvlistview {

// Registers TQVListView on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistview
#endif
