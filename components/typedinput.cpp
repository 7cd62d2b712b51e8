#include "components/typedinput.h"

#include <utility>

#include "components/componentsbase.h"
#include "components/msgpool.h"
#include "components/qvutil.h"
#include "vcl/application.h"

namespace typedinput {

namespace {

// What the two editions do differently in the check: the key of an empty text that must not be
// empty, and the length limits QVBase has (typedinput.base.cpp).
constexpr const char* kEmptyKey = QV_EDITION_V1 ? "ed01" : "noempty";

// The name of the control that holds the focus, or the empty name.
std::string FocusedName() {
  const vcl::TWinControl* focused = vcl::Screen->ActiveControl();
  return focused == nullptr ? std::string() : focused->Name();
}

// Shows the message as an error on the shared balloon tip at the control; false.
bool Refuse(vcl::TWinControl* control, const std::string& message) {
  Componentsbase::SharedBalloonTip().ShowError(control, message);
  return false;
}

}  // namespace

void TypedInput::SetDataField(vcl::AnsiString dataField) { dataField_ = std::move(dataField); }

bool TypedInput::CheckText(vcl::TWinControl* control, const std::function<std::string()>& text,
                           [[maybe_unused]] int32_t maxLength, bool required) const {
  if (!control->Visible() || !control->Enabled()) return true;
  const std::string value = text();
  if (Qvutil::IsCancelControlName(FocusedName())) return true;
  if (value.empty()) {
    return canBeEmpty_ || !required || Refuse(control, Msgpool::GetUiText(kEmptyKey, language_));
  }
#if !QV_EDITION_V1
  if (const std::string message = LengthMessage(value, maxLength); !message.empty()) {
    return Refuse(control, message);
  }
#endif
  const std::string key = Qvutil::CheckTextType(value, textType_);
  return key.empty() || Refuse(control, Msgpool::GetUiText(key, language_));
}

}  // namespace typedinput
