// What only QVBase holds of TQVComboBox: the check, Str and the record exchange, the fills from the
// container family, CtrlName and the registration.
#include <utility>

#include "components/internal/combolist.h"
#include "components/internal/family.h"
#include "components/qvcombobox.h"

void TQVComboBox::SetCtrlName(vcl::AnsiString ctrlName) { name_ = std::move(ctrlName); }

// Only csDropDown reads the edit text; every other style returns the selected item's text, or an
// empty text when ItemIndex is -1, so a drop-down list with nothing selected has an empty Str.
vcl::AnsiString TQVComboBox::GetAnsiString() const {
  if (Style() == vcl::csDropDown) return Text();
  return ItemIndex() < 0 ? vcl::AnsiString() : Items()->Strings(ItemIndex());
}

// The check reaches Str through the lambda, with the list control's MaxLength as the length limit.
bool TQVComboBox::Check(bool required) {
  return CheckText(
      this, [this] { return std::string(GetStr()); }, MaxLength(), required);
}

QVString TQVComboBox::GetStr() { return GetAnsiString(); }

void TQVComboBox::Set(const QVString& text) { SetAnsiString(text); }

void TQVComboBox::Get(STLUtil::StringMap& map) { combolist::GetStr(*this, map); }

void TQVComboBox::Set(STLUtil::StringMap& map) { combolist::SetStr(*this, map); }

void TQVComboBox::Get(QVProperty& record) { combolist::GetStr(*this, record); }

void TQVComboBox::Set(QVProperty& record) { combolist::SetStr(*this, record); }

// The vector is copied into Replace's text list, so these texts take the same clear,
// sort-when-AutoSort and add path as the other fills.
void TQVComboBox::Init(const QVStringVector& texts) {
  combolist::Replace(Items(), {texts.begin(), texts.end()}, autoSort_);
}

// Each record gives one item, its value under the key, so the list has as many items as there are
// records.
void TQVComboBox::Init(const QVPropertyVector& records, const QVString& key) {
  const auto value = [&key](const QVProperty& record) { return record.GetValue(key); };
  combolist::Replace(Items(), combolist::ValuesOf(records, value), autoSort_);
}

// addedTexts_ is replaced, not extended: AddedTexts holds only the last call's texts. AutoSort
// applies here, unlike in TQVComboBoxEx.
void TQVComboBox::Init(const QVProperty& record, bool keys) {
  addedTexts_ = combolist::RecordTexts(record, keys);
  combolist::Replace(Items(), addedTexts_, autoSort_);
}

void Qvcombobox::Register() { family::RegisterOn<TQVComboBox>(family::kPageStand); }
