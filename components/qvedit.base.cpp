// What only QVBase holds of the typed edit: the interface's operations on QVString and
// QVProperty; TQVEdit's CtrlName, CheckAllEditOnForm and registration.
#include <utility>

#include "components/internal/family.h"
#include "components/qvedit.h"

namespace qvedit {

bool TypedEdit::Check(bool required) { return CheckEdit(required); }

QVString TypedEdit::GetStr() { return edit_->Text(); }

void TypedEdit::Set(const QVString& text) { edit_->SetText(text); }

void TypedEdit::Get(QVProperty& record) {
  if (IsBound()) record[DataField()] = edit_->Text();
}

void TypedEdit::Set(QVProperty& record) {
  if (IsBound()) edit_->SetText(record[DataField()]);
}

}  // namespace qvedit

void TQVEdit::SetCtrlName(vcl::AnsiString ctrlName) { ctrlName_ = std::move(ctrlName); }

void TQVEdit::CheckAllEditOnForm(vcl::TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* edit = dynamic_cast<TQVEdit*>(parent->Controls(i));
    if (edit != nullptr && edit->ClassName() == "TQVEdit" && edit->Enabled()) edit->Check(true);
  }
}

void Qvedit::Register() { family::RegisterOn<TQVEdit>(family::kPageStand); }
