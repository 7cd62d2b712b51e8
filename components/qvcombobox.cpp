#include "components/qvcombobox.h"

#include "components/internal/combolist.h"

namespace {

// What the two editions do differently, all of it.
// The earlier edition ends Init (texts) and Add (rows, key) by setting the selection or the edit
// text.
constexpr bool kEndFillsWithSelection = QV_EDITION_V1 == 1;
// QVBase's IndexStr treats an empty list apart and takes an unmatched text only in csDropDown;
// the earlier edition takes it in every style.
constexpr bool kIndexStrByStyle = QV_EDITION_V1 == 0;

}  // namespace

TQVComboBox::TQVComboBox(vcl::TComponent* owner) : Qvcombobox::Base(owner) { SetHeight(21); }

TQVComboBox::~TQVComboBox() = default;

void TQVComboBox::SetAutoSort(bool autoSort) {
  autoSort_ = autoSort;
  if (autoSort_) Sort();
}

void TQVComboBox::Init(const STLUtil::StringList& texts) {
  combolist::Replace(Items(), texts, autoSort_);
  if constexpr (kEndFillsWithSelection) {
    if (Style() == vcl::csDropDownList) SetItemIndex(-1);
    if (Style() == vcl::csDropDown) SetText("");
  }
}

void TQVComboBox::Add(const STLUtil::RecordList& rows, const std::string& key) {
  const auto value = [&key](const STLUtil::StringMap& row) { return STLUtil::GetValue(row, key); };
  combolist::Replace(Items(), combolist::ValuesOf(rows, value), autoSort_);
  if constexpr (kEndFillsWithSelection) {
    if (Style() == vcl::csDropDownList) SetItemIndex(0);
    if (Style() == vcl::csDropDown) SetText("");
  }
}

// Each text goes in as Add (text) would put it: the list ends sorted with AutoSort.
void TQVComboBox::Init(const STLUtil::StringMap& record, bool keys) {
  addedTexts_ = combolist::RecordTexts(record, keys);
  combolist::Replace(Items(), addedTexts_, autoSort_);
}

void TQVComboBox::Add(const std::string& text) {
  Items()->Add(text);
  if (autoSort_) Sort();
}

void TQVComboBox::Sort() { combolist::Replace(Items(), combolist::TextsOf(Items()), true); }

void TQVComboBox::IndexStr(const std::string& text, bool setText) {
  if constexpr (kIndexStrByStyle) {
    if (Items()->Count() == 0) {
      if (Style() == vcl::csDropDownList) return;
      SetText(text);
    }
  }
  SetItemIndex(Items()->IndexOf(text));
  if (ItemIndex() >= 0 || !setText) return;
  if (!kIndexStrByStyle || Style() == vcl::csDropDown) SetText(text);
}

void TQVComboBox::IndexFirst() {
  if (Items()->Count() == 0) return;
  if (Style() == vcl::csDropDownList) SetItemIndex(0);
  if (Style() == vcl::csDropDown) IndexStr("", true);
}
