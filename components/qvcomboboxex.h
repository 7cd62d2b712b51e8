// TQVComboBoxEx (unit Qvcomboboxex): the library's extended combo box on the class library's TComboBoxEx,
// on palette page "QVComponents Win32". It fills, sorts and selects like TQVComboBox (components/
// qvcombobox.h) over its ItemsEx captions, with these differences:
// - Init (record, keys) appends the texts and never sorts, whatever AutoSort says;
// - IndexStr (text, setText): an empty list stops a drop-down list and otherwise takes the text as the
//   edit text only when setText; an empty text clears the selection (drop-down list) or the edit text
//   (other styles); with no item selected afterwards a drop-down (csExDropDown) takes the text when
//   setText; with an item selected whose Str differs from the text byte for byte (letter case), a
//   drop-down takes the text as written;
// - Str: in csExDropDownList and csExSimple style the selected item's caption (empty when none); in
//   csExDropDown style the edit text, except that a text whose first "Box" is its last three bytes
//   loses them ('AccountBox' gives 'Account', "Box" the empty text, 'BoxBox' stays whole);
// - Index (i) clears the selection for a negative i, then selects i when i is at most the item count
//   (the count itself selects none; above it nothing changes); IndexFirst is Index (0);
// - SelectSimilar (text) runs Index for every item whose caption holds the text (bytes; an empty text
//   matches nothing), so the last of them stays selected;
// - Ctrl+C (other shift keys may be held too) copies GetStr to the clipboard on key-up, before the class
//   library's own key-up handling (OnKeyUp).
// QVBase only; nothing here raises (a failed Check is one balloon and false); used on the thread that runs
// the windows.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVComboBoxEx belongs to QVBase only"
#endif

#include <string>
#include <vector>

#include "components/qvcomponentsinterface.h"
#include "components/qvtypes.h"
#include "components/typedinput.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#include "util/stlutil.h"
#include "vcl/comctrls.h"

class QV_API TQVComboBoxEx : public vcl::TComboBoxEx,
                             public typedinput::TypedInput,
                             public QVComponentsInterface {
  VCL_CLASS(TQVComboBoxEx, vcl::TComboBoxEx)
  // Height 21; CanBeEmpty and CheckWhenExit true, MinLength 0, AutoSort false, Language ltGB,
  // TextType ttAny; the texts and the added-text list empty.
  explicit TQVComboBoxEx(vcl::TComponent* owner);
  ~TQVComboBoxEx() override;

  // The input components' operations, as TQVComboBox's (components/qvcombobox.h): Check of
  // GetStr with the list control's MaxLength, only when a caller asks.
  bool Check(bool required) override;
  QVString GetStr() override;
  void Set(const QVString& text) override;
  void Get(STLUtil::StringMap& map) override;
  void Set(STLUtil::StringMap& map) override;
  void Get(QVProperty& record) override;
  void Set(QVProperty& record) override;

  // Published properties, with those of typedinput::TypedInput (CheckWhenExit stored and
  // unread). AutoSort's setter sorts when the value is true; the others store.
  vcl::AnsiString GetAnsiString() const;
  void SetAnsiString(const vcl::AnsiString& text) { IndexStr(text, true); }
  bool AutoSort() const { return autoSort_; }
  void SetAutoSort(bool autoSort);
  // A name for the control, apart from its component name, that the form's string resources
  // translate. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return ctrlName_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

  // Filling.
  void Init(const QVStringVector& texts);
  void Init(const STLUtil::StringList& texts);
  void Init(const QVPropertyVector& records, const QVString& key);
  void Init(const QVProperty& record, bool keys);
  void Init(const STLUtil::StringMap& record, bool keys);
  void Add(const STLUtil::RecordList& rows, const std::string& key);
  void Add(const QVString& text);
  void Sort();

  // Selecting.
  void IndexStr(const QVString& text) { IndexStr(text, true); }
  void IndexStr(const QVString& text, bool setText);
  void IndexFirst() { Index(0); }
  void Index(int i);
  void SelectSimilar(const QVString& text);

  // The texts the two Init (record, keys) added, in order; nothing else changes it.
  const std::vector<std::string>& AddedTexts() const { return addedTexts_; }

  // Ctrl+C copies GetStr; then the class library's key-up (OnKeyUp).
  void KeyUp(vcl::WORD& key, vcl::TShiftState shift) override;

 private:
  std::vector<std::string> addedTexts_;
  bool autoSort_ = false;
  vcl::AnsiString ctrlName_;
};

namespace Qvcomboboxex {

// Registers TQVComboBoxEx on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvcomboboxex
