// What only QVBase holds of TQVComboBox: Str and the record exchange, the fills from the container
// family, CtrlName and the registration.
#include <utility>

#include "components/internal/combolist.h"
#include "components/internal/family.h"
#include "components/qvcombobox.h"

void TQVComboBox::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

vcl::AnsiString TQVComboBox::GetAnsiString() const {
  if (Style() == vcl::csDropDown) return Text();
  return ItemIndex() < 0 ? vcl::AnsiString() : Items()->Strings(ItemIndex());
}

QVString TQVComboBox::GetStr() { return GetAnsiString(); }

void TQVComboBox::Set(const QVString& text) { SetAnsiString(text); }

void TQVComboBox::Get(STLUtil::StringMap& map) { combolist::GetStr(*this, map); }

void TQVComboBox::Set(STLUtil::StringMap& map) { combolist::SetStr(*this, map); }

void TQVComboBox::Get(QVProperty& record) { combolist::GetStr(*this, record); }

void TQVComboBox::Set(QVProperty& record) { combolist::SetStr(*this, record); }

void TQVComboBox::Init(const QVStringVector& texts) {
  combolist::Refill(Items(), [&texts](auto add) {
    for (const QVString& text : texts) add(text);
  });
  Filled();
}

void TQVComboBox::Init(const QVPropertyVector& records, const QVString& key) {
  combolist::Refill(Items(), [&records, &key](auto add) {
    for (const QVProperty& record : records) add(record.GetValue(key));
  });
  Filled();
}

void TQVComboBox::Init(const QVProperty& record, bool keys) {
  combolist::InitFromRecord(Items(), record, keys, addedTexts_);
  Filled();
}

void Qvcombobox::Register() { family::RegisterOn<TQVComboBox>(family::kPageStand); }
