// What only QVBase holds of the text input: its operations on QVString and QVProperty; TQVEdit's
// CtrlName, CheckAllEditOnForm and registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvedit.h"

namespace qvedit {

bool TextInput::Check(bool required) { return CheckControl(required); }

QVString TextInput::GetStr() { return control_->Text(); }

void TextInput::Set(const QVString& text) { control_->SetText(text); }

void TextInput::Get(QVProperty& record) {
  if (IsBound()) record[DataField()] = control_->Text();
}

void TextInput::Set(QVProperty& record) {
  if (IsBound()) control_->SetText(record[DataField()]);
}

}  // namespace qvedit

void TQVEdit::SetCtrlName(vcl::AnsiString ctrlName) { name_ = std::move(ctrlName); }

void TQVEdit::CheckAllEditOnForm(vcl::TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* edit = dynamic_cast<TQVEdit*>(parent->Controls(i));
    if (edit != nullptr && edit->ClassName() == "TQVEdit" && edit->Enabled()) edit->Check(true);
  }
}

void Qvedit::Register() { family::RegisterOn<TQVEdit>(family::kPageStand); }
