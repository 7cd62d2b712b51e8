#include "components/qvedit.h"

#include <utility>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvutil.h"
#include "vcl/application.h"
#include "vcl/sysutils.h"

namespace qvedit {

namespace {

// What the two editions do differently in the shared steps (the rest: the length checks and
// CheckWhenExit are QVBase's, the earlier edition checks on every exit and completes only a text
// that passed).
constexpr const char* kEmptyKey = QV_EDITION_V1 ? "ed01" : "noempty";
constexpr bool kCurrencyEntryWidensMaxLength = QV_EDITION_V1 == 1;
constexpr int kCurrencyMaxLength = 16;

// The name of the control that holds the focus, or the empty name.
std::string FocusedName() {
  const vcl::TWinControl* focused = vcl::Screen->ActiveControl();
  return focused == nullptr ? std::string() : focused->Name();
}

}  // namespace

TypedEdit::~TypedEdit() = default;

void TypedEdit::SetDataField(vcl::AnsiString dataField) { dataField_ = std::move(dataField); }

bool TypedEdit::CheckText(bool required) {
  if (!edit_->Visible() || !edit_->Enabled()) return true;
  const std::string text = GetStr();
  if (Qvutil::IsCancelControlName(FocusedName())) return true;
  if (text.empty()) return canBeEmpty_ || !required || Refuse(Msgpool::GetUiText(kEmptyKey, language_));
#if !QV_EDITION_V1
  if (const std::string message = LengthMessage(text); !message.empty()) return Refuse(message);
#endif
  const std::string key = Qvutil::CheckTextType(text, textType_);
  return key.empty() || Refuse(Msgpool::GetUiText(key, language_));
}

bool TypedEdit::Refuse(const std::string& message) const {
  Componentsbase::SharedBalloonTip().ShowError(edit_, message);
  return false;
}

bool TypedEdit::IsBound() const { return edit_->Visible() && !dataField_.empty(); }

void TypedEdit::Get(STLUtil::StringMap& map) {
  if (IsBound()) map[dataField_] = edit_->Text();
}

void TypedEdit::Set(STLUtil::StringMap& map) {
  if (IsBound()) edit_->SetText(map[dataField_]);
}

void TypedEdit::DoEnterEx() {
  if (!Qvutil::IsCurrencyType(textType_)) return;
  const std::string trimmed = vcl::Trim(edit_->Text());
  if (!trimmed.empty()) edit_->SetText(Qvutil::NormalizeAmount(trimmed));
  if (kCurrencyEntryWidensMaxLength && (edit_->MaxLength() < 1 || edit_->MaxLength() >= kCurrencyMaxLength)) {
    edit_->SetMaxLength(kCurrencyMaxLength);
  }
}

void TypedEdit::DoExitEx() {
#if QV_EDITION_V1
  if (!Check()) return;
#else
  if (checkWhenExit_) Check(false);  // a failure has shown its balloon; the text is completed all the same
#endif
  const std::string text = edit_->Text();
  if (!text.empty() && Qvutil::IsCurrencyType(textType_)) {
    edit_->SetText(Qvutil::FormatAmount(Qvutil::NormalizeAmount(text)));
    return;
  }
  if (textType_ == ttPercent && text.find('%') == std::string::npos) edit_->SetText(text + "%");
}

}  // namespace qvedit

TQVEdit::TQVEdit(vcl::TComponent* owner) : qvedit::Base(owner), qvedit::TypedEdit(this) { SetHeight(22); }

void TQVEdit::Change() {
  if (Modified()) qvedit::Base::Change();
}

void TQVEdit::DoEnter() {
  DoEnterEx();
  qvedit::Base::DoEnter();
}

void TQVEdit::DoExit() {
  DoExitEx();
  qvedit::Base::DoExit();
}
