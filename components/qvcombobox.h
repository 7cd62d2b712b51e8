// TQVComboBox (unit Qvcombobox): the library's combo box on the class library's TComboBox (its
// TCustomComboBox in the earlier edition), on palette page "QVComponents Stand" (QVBase registers it, the
// earlier edition does not). It fills its list from the library's containers, sorts it on demand, selects
// an entry by its text and, in QVBase, checks the chosen text (Str) by its text type and exchanges it with
// a record under DataField (QVComponentsInterface).
//
// Filling ("add" appends one item with the text and no object):
// - Init (texts), Init (records, key), Add (rows, key): clear the items, add each text (a record's or a
//   row's value under the key, empty when it lacks the key), then Sort when AutoSort.
// - Init (record, keys): clears the items and the added-text list, then adds each key (keys true) or
//   value (keys false) in key order through Add (text) and appends it to the added-text list.
// - Add (text): adds one item, then Sort when AutoSort.
// - Sort: the texts in ascending byte order (bytes unsigned; a text before its longer
//   continuations), each once; objects are dropped, no item is selected afterwards.
// A fill with AutoSort sorts its texts once, before they go in: the list shown is the same as
// sorting after every add.
//
// Selecting: IndexStr (text, setText) selects the item of that text (Items->IndexOf, ASCII letters
// folded). QVBase: an empty list stops a drop-down list and takes the text as the edit text in every
// other style (even without setText); with no item selected afterwards a drop-down (csDropDown) takes
// the text when setText. The earlier edition: with no item selected afterwards the edit takes the text
// when setText, whatever the style. IndexFirst: nothing for an empty list; a drop-down list selects its
// first item, a drop-down selects the empty text (IndexStr ("", true)); other styles change nothing.
//
// The earlier edition fills inside the items' update lock too, and ends Init (texts) by clearing the
// selection (drop-down list) or the edit text (drop-down), Add (rows, key) by selecting the first item
// (drop-down list) or clearing the edit text (drop-down). It has no Str, Get, Set or check; it
// publishes CanBeEmpty, ComboBoxName, Language, DataField and AutoSort.
//
// Nothing here raises: a failed Check is one balloon and false. Used on the thread that runs the windows.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "components/qvtypes.h"
#include "components/typedinput.h"
#include "edition/export.h"
#include "util/stlutil.h"
#include "vcl/stdctrls.h"

#if !QV_EDITION_V1
#include "components/qvcomponentsinterface.h"
#include "core/qvproperty.h"
#include "core/qvstring.h"
#endif

namespace Qvcombobox {

// The class library's base class of the edition.
using Base = std::conditional_t<QV_EDITION_V1 == 1, vcl::TCustomComboBox, vcl::TComboBox>;

}  // namespace Qvcombobox

// clang-format off
class QV_API TQVComboBox : public Qvcombobox::Base
#if !QV_EDITION_V1
    , public typedinput::TypedInput, public QVComponentsInterface
#endif
{
  // clang-format on
  VCL_CLASS(TQVComboBox, Qvcombobox::Base)
  // Height 21; CanBeEmpty and CheckWhenExit true, MinLength 0, AutoSort false, Language ltGB,
  // TextType ttAny; the texts and the added-text list empty.
  explicit TQVComboBox(vcl::TComponent* owner);
  ~TQVComboBox() override;

  // Published properties (QVBase: with those of typedinput::TypedInput, CheckWhenExit stored
  // and unread). AutoSort's setter sorts when the value is true; the others store.
  bool AutoSort() const { return autoSort_; }
  void SetAutoSort(bool autoSort);

  // Filling.
  void Init(const STLUtil::StringList& texts);
  void Init(const STLUtil::StringMap& record, bool keys);
  void Add(const STLUtil::RecordList& rows, const std::string& key);
  void Add(const std::string& text);
  void Sort();

#if !QV_EDITION_V1
  // The input components' operations. Check: the typed input's check (components/typedinput.h)
  // of GetStr with the list control's MaxLength; the combo box has no exit check, so it checks
  // only when a caller asks. GetStr is Str; Set (text) sets Str; Get and Set exchange Str with
  // the entry under DataField when the control is visible and DataField is not empty (Set
  // creates the entry, empty, when absent), else do nothing.
  bool Check(bool required) override;
  QVString GetStr() override;
  void Set(const QVString& text) override;
  void Get(STLUtil::StringMap& map) override;
  void Set(STLUtil::StringMap& map) override;
  void Get(QVProperty& record) override;
  void Set(QVProperty& record) override;

  // A name for the control, apart from its component name, that the form's string resources
  // translate. The setter stores the text as it is and does nothing else.
  const vcl::AnsiString& CtrlName() const { return name_; }
  void SetCtrlName(vcl::AnsiString ctrlName);

  // Str: in csDropDown style the edit text, in every other style the selected item's text (empty
  // when none is selected). The setter is IndexStr (text, true).
  vcl::AnsiString GetAnsiString() const;
  void SetAnsiString(const vcl::AnsiString& text) { IndexStr(text, true); }

  // Filling from the library's containers.
  void Init(const QVStringVector& texts);
  void Init(const QVPropertyVector& records, const QVString& key);
  void Init(const QVProperty& record, bool keys);
#else
  // The earlier edition's binding properties, stored only.
  const vcl::AnsiString& DataField() const { return binding_.dataField; }
  void SetDataField(const vcl::AnsiString& dataField) { binding_.dataField = dataField; }
  // The language of the component's own messages (Msgpool::GetUiText).
  TLanguageType Language() const { return binding_.language; }
  void SetLanguage(TLanguageType language) { binding_.language = language; }
  bool CanBeEmpty() const { return binding_.canBeEmpty; }
  void SetCanBeEmpty(bool canBeEmpty) { binding_.canBeEmpty = canBeEmpty; }
  // The earlier edition's name for the control (in the place of CtrlName).
  const vcl::AnsiString& ComboBoxName() const { return name_; }
  void SetComboBoxName(const vcl::AnsiString& name) { name_ = name; }
#endif

  // Selecting.
  void IndexStr(const std::string& text) { IndexStr(text, true); }
  void IndexStr(const std::string& text, bool setText);
  void IndexFirst();

  // The texts the two Init (record, keys) added, in order; nothing else changes it.
  const std::vector<std::string>& AddedTexts() const { return addedTexts_; }

 private:
  std::vector<std::string> addedTexts_;
  bool autoSort_ = false;
  vcl::AnsiString name_;  // CtrlName (QVBase), ComboBoxName (the earlier edition)
#if QV_EDITION_V1
  typedinput::EarlierBinding binding_;
#endif
};

#if !QV_EDITION_V1
namespace Qvcombobox {

// Registers TQVComboBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvcombobox
#endif
