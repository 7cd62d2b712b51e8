// TQVListEdit (unit Qvlistedit): the library's typed edit TQVEdit with a drop-down list of
// suggestions, on palette page "QVComponents Extra". QVBase only.
//
// The edit owns a hidden panel (a scroll box without a border) that owns a TQVListView filling
// it. Init puts the panel on the edit's form and takes over the edit's OnKeyDown and OnExit and
// the list's OnDblClick, OnKeyDown and OnExit (handlers set on them before are replaced). The
// form learns of a text change through its OnChange, fills the list with SetData, and the panel
// shows below the edit (or above it, when the edit lies in the lower half of the form). Up or
// Down in the edit moves into the list; Enter or a double click on a row raises OnRowSelect, and
// the form reads the row with GetSelectedProperty; Esc, or the focus leaving for another control,
// hides the panel. No handler changes a key; keys go on to the controls' own handling. The list
// keeps all of the list view's own behaviour (sorting, its popup menu).
//
// The form: the first control, from the edit's parent up, whose class name holds "Form" or
// "Frm" (a case-sensitive test), else the top-level parent.
//
// The list's rows point at the caller's records (as TQVListView's do); the list edit itself never
// follows those pointers. Used on the thread that runs the windows.
#pragma once

#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVListEdit belongs to QVBase only"
#endif

#include "components/qvedit.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "util/stlutil.h"

class TQVListView;

namespace vcl {
class TScrollBox;
}  // namespace vcl

class QV_API TQVListEdit : public TQVEdit {
  VCL_CLASS(TQVListEdit, TQVEdit)
  // Makes the panel (owned by the edit) and its list (owned by the panel), neither placed yet.
  explicit TQVListEdit(vcl::TComponent* owner);
  ~TQVListEdit() override;

  // Published properties.
  // Raised when the user picks a row, with the list as sender.
  vcl::TNotifyEvent OnRowSelect;
  // Whether the list shows its column header row (the list's own property); true when made.
  bool GetShowColumnHeaders() const;
  void SetShowColumnHeaders(bool show);
  // The panel's height limit; 0 (no limit) when made, and for a value not above 0.
  int ListViewMaxHeight() const { return listViewMaxHeight_; }
  void SetListViewMaxHeight(int height) { listViewMaxHeight_ = height > 0 ? height : 0; }

  // Places the panel and sets up the list, once the edit sits on its form. In order: the panel
  // without a border and hidden; on the form, in front; the list filling it, keeping its
  // selection shown without the focus, selecting whole rows; the list's events; its columns
  // (TQVListView::SetColumns of columns); the list width (the columns' width + 20); the edit's
  // events. Columns that SetColumns rejects raise its vcl::Exception, which leaves Init with the
  // panel placed and the list's events set, but neither the width nor the edit's events.
  void Init(const std::string& columns);

  // Keeps keys (captions joined by "; ") as the key list and replaces the list's rows by one row
  // per record, through TQVListView::Add (the rows point at the records). The panel stays as it is.
  void SetData(QVPropertyVector& rows, const QVString& keys);
  void SetData(STLUtil::RecordList& rows, const std::string& keys);

  // Hides the panel when the list is empty; else gives it its height (20 per row + 40 below ten
  // rows, 150 from ten on, at most ListViewMaxHeight when that is set), places it and shows it.
  void ShowList();
  // Places the panel in the form's coordinates: at the edit's left, under the edit, or above it
  // when the line under the edit lies below half the form's height; as wide as the list, at most
  // to the form's right edge. Nothing before Init found a form.
  void SetSbxPos();

  // Fills record with the selected row's cells under the key list's captions (TQVListView::Get);
  // without a selected row or a key list the record stays as it was.
  void GetSelectedProperty(QVProperty& record);
  void GetSelectedProperty(STLUtil::StringMap& record);

  // The handlers Init sets.
  // Panel shown: Up or Down selects and focuses the list's top visible row and focuses the list;
  // Esc hides the panel and focuses the edit.
  void DoEdKeyDown(vcl::TObject* sender, vcl::WORD& key, vcl::TShiftState shift);
  // Hides the panel unless the focus went to the panel or the list.
  void DoEdExit(vcl::TObject* sender);
  // With OnRowSelect set and a row selected: OnRowSelect (sender), the edit focused, the panel
  // hidden; otherwise nothing.
  void DoLvDblClick(vcl::TObject* sender);
  // Enter: as a double click; Esc: the panel hidden and the edit focused.
  void DoLvKeyDown(vcl::TObject* sender, vcl::WORD& key, vcl::TShiftState shift);
  // Hides the panel.
  void DoLvExit(vcl::TObject* sender);

 protected:
  // Removes every row, then TQVEdit's Change (OnChange for the user's changes), then ShowList.
  void Change() override;
  // Forgets the panel and its list when the form they lie on frees them first (the form going):
  // from then on the edit's changes, keys and exit are TQVEdit's alone.
  void Notification(vcl::TComponent* component, vcl::TOperation operation) override;

 private:
  int listViewMaxHeight_ = 0;
  vcl::TScrollBox* panel_;
  TQVListView* list_;
  std::string keys_;
  int listWidth_ = 0;
};

namespace Qvlistedit {

// Registers TQVListEdit on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistedit
