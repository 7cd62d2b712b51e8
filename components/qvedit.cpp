#include "components/qvedit.h"

#include "components/qvutil.h"
#include "vcl/sysutils.h"

namespace qvedit {

namespace {

// What the two editions do differently in the shared steps (the rest: CheckWhenExit is QVBase's,
// the earlier edition checks on every exit and completes only a text that passed).
constexpr bool kCurrencyEntryWidensMaxLength = QV_EDITION_V1 == 1;
constexpr int kCurrencyMaxLength = 16;

}  // namespace

TypedEdit::~TypedEdit() = default;

bool TypedEdit::CheckEdit(bool required) {
  return CheckText(
      edit_, [this] { return std::string(GetStr()); }, edit_->MaxLength(), required);
}

bool TypedEdit::IsBound() const { return edit_->Visible() && !DataField().empty(); }

void TypedEdit::Get(STLUtil::StringMap& map) {
  if (IsBound()) map[DataField()] = edit_->Text();
}

void TypedEdit::Set(STLUtil::StringMap& map) {
  if (IsBound()) edit_->SetText(map[DataField()]);
}

void TypedEdit::DoEnterEx() {
  if (!Qvutil::IsCurrencyType(TextType())) return;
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
  if (CheckWhenExit()) Check(false);  // a failure has shown its balloon; the text is completed all the same
#endif
  const std::string text = edit_->Text();
  if (!text.empty() && Qvutil::IsCurrencyType(TextType())) {
    edit_->SetText(Qvutil::FormatAmount(Qvutil::NormalizeAmount(text)));
    return;
  }
  if (TextType() == ttPercent && text.find('%') == std::string::npos) edit_->SetText(text + "%");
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
