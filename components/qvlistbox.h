// TQVListBox (unit Qvlistbox): the class library's TListBox with a record of string fields behind
// each item, on palette page "QVComponents Stand". QVBase only.
//
// Records are found by the item's text, not by its position: the box keeps one record per text
// (a copy, owned by the box; the texts in byte order), so items with equal texts share one
// record, and a record stays when its item is removed through Items (an item added again with
// the same text shows it). Reading the record of a text that has none stores an empty one.
//
// A new box is 13 pixels high. The class library's ImeName, Font, Enabled, Visible, SelCount,
// ItemHeight, Items, Sorted, TopIndex, MultiSelect, ItemIndex, TabOrder, ParentFont and the
// events OnClick, OnDblClick, OnKeyUp, OnKeyDown, OnKeyPress, OnEnter and OnExit are the box's
// published properties. Used on the thread that runs the windows.
#pragma once

#include <map>
#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVListBox belongs to QVBase only"
#endif

#include "util/stlutil.h"
#include "vcl/stdctrls.h"

class QV_API TQVListBox : public vcl::TListBox {
  VCL_CLASS(TQVListBox, vcl::TListBox)
  explicit TQVListBox(vcl::TComponent* owner);

  // Appends an item with the text; the records are not touched.
  void Add(const std::string& text);
  // Appends an item with the text; the text's record becomes a copy of record.
  void Add(const std::string& text, const STLUtil::StringMap& record);

  // The text of the item at ItemIndex; vcl::EListError when nothing is selected.
  std::string GetSelected() const;
  // Copies the selected item's record into record (an empty one is stored for a text without
  // one); vcl::EListError when nothing is selected, record unchanged.
  void GetSelected(STLUtil::StringMap& record);
  // Appends every item's text, in display order; texts already in the vector stay first.
  void GetList(STLUtil::StringList& texts) const;
  // Appends a copy of every item's record, in display order (an empty one is stored for a text
  // without one); records already in the vector stay first.
  void GetData(STLUtil::RecordList& records);
  // Whether at least one item is selected now.
  bool IsEverSelected() const;

 private:
  // The record of each text (a missing one is made empty where it is read).
  std::map<std::string, STLUtil::StringMap> records_;
};

namespace Qvlistbox {

// Registers TQVListBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlistbox
