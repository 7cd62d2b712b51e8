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

TextInput::~TextInput() = default;

bool TextInput::CheckControl(bool required) {
  return CheckText(
      control_, [this] { return std::string(GetStr()); }, control_->MaxLength(), required);
}

bool TextInput::IsBound() const { return control_->Visible() && !DataField().empty(); }

void TextInput::Get(STLUtil::StringMap& map) {
  if (IsBound()) map[DataField()] = control_->Text();
}

void TextInput::Set(STLUtil::StringMap& map) {
  if (IsBound()) control_->SetText(map[DataField()]);
}

void TypedEdit::DoEnterEx() {
  if (!Qvutil::IsCurrencyType(TextType())) return;
  const std::string trimmed = vcl::Trim(Control()->Text());
  if (!trimmed.empty()) Control()->SetText(Qvutil::NormalizeAmount(trimmed));
  if (kCurrencyEntryWidensMaxLength &&
      (Control()->MaxLength() < 1 || Control()->MaxLength() >= kCurrencyMaxLength)) {
    Control()->SetMaxLength(kCurrencyMaxLength);
  }
}

void TypedEdit::DoExitEx() {
#if QV_EDITION_V1
  if (!Check()) return;
#else
  if (CheckWhenExit()) Check(false);  // a failure has shown its balloon; the text is completed all the same
#endif
  const std::string text = Control()->Text();
  if (!text.empty() && Qvutil::IsCurrencyType(TextType())) {
    Control()->SetText(Qvutil::FormatAmount(Qvutil::NormalizeAmount(text)));
    return;
  }
  if (TextType() == ttPercent && text.find('%') == std::string::npos) Control()->SetText(text + "%");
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
