// What only QVBase holds of the typed edit: the length checks, the interface's operations on
// QVString and QVProperty; TQVEdit's CtrlName, CheckAllEditOnForm and registration.
#include <utility>

#include "components/internal/family.h"
#include "components/msgpool.h"
#include "components/qvedit.h"
#include "components/qvutil.h"
#include "core/textcheck.h"
#include "util/strutil.h"

namespace qvedit {

bool TypedEdit::Check(bool required) { return CheckText(required); }

std::string TypedEdit::LengthMessage(const std::string& text) const {
  const int32_t length = GetDisplayLength(text);
  const int32_t maxLength = edit_->MaxLength();
  if (maxLength > 0 && length > maxLength && !Qvutil::IsCurrencyType(textType_)) {
    return Msgpool::GetUiText("ed19", language_) + StrUtil::ToString(length - maxLength);
  }
  if (minLength_ > 0 && length < minLength_) {
    return Msgpool::GetUiText("ed21", language_) + StrUtil::ToString(minLength_ - length);
  }
  return {};
}

QVString TypedEdit::GetStr() { return edit_->Text(); }

void TypedEdit::Set(const QVString& text) { edit_->SetText(text); }

void TypedEdit::Get(QVProperty& record) {
  if (IsBound()) record[dataField_] = edit_->Text();
}

void TypedEdit::Set(QVProperty& record) {
  if (IsBound()) edit_->SetText(record[dataField_]);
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
