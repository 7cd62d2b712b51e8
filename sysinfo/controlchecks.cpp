/*
 * Validates numeric passwords typed into edits and fires the exit checks of a container's edits.
 * Both password checks share PasswordError, which builds the message, and CheckPasswordText, which
 * shows it and returns the focus. The exit variant first lets empty text and a leave toward the
 * cancel button pass. CheckEditControls walks the children and, in QVBase, recurses into panels
 * with the same ok flag, so a failure at any depth stops every level of the walk.
 */
#include "sysinfo/controlchecks.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "util/strutil.h"
#include "util/validators.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"

namespace {

// What the two editions check differently, all of it: the earlier edition fires the exit checks
// of "TEdit" alone and does not enter panels.
constexpr bool kEditClassOnly = QV_EDITION_V1;
constexpr bool kEntersPanels = !QV_EDITION_V1;

constexpr std::array<std::string_view, 4> kCheckedEditClasses = {"TEdit", "TQVEdit", "TRichEdit",
                                                                 "TComboBox"};
constexpr std::string_view kEditClass = "TEdit";
constexpr std::string_view kPanelClass = "TPanel";

std::string TrimmedText(const vcl::TCustomEdit* control) { return vcl::Trim(control->Text()); }

// The error of a password text, or the empty text when it passes.
std::string PasswordError(const std::string& text, int minLength, bool strict) {
  // The size is widened to 64 bits before the comparison with minLength. Too short and non-digit
  // texts get the same message: with minLength 6, both "12345" and "12a456" give QVMF006 with "6".
  if (static_cast<int64_t>(text.size()) < minLength || !IsAllDigit(text)) {
    return MessageOf("QVMF006", StrUtil::ToString(minLength));
  }
  // Runs only after the length and digit test passed, so one text never gets both messages.
  if (strict && IsSimplePasswd(text)) return MessageOf("QVMF007");
  return "";
}

bool CheckPasswordText(vcl::TCustomEdit* control, const std::string& text, int minLength, bool strict) {
  const std::string error = PasswordError(text, minLength, strict);
  if (error.empty()) return true;
  ShowErrorBox(error, "");
  // The focus moves back only when the edit can take it.
  if (control->CanFocus()) control->SetFocus();
  return false;
}

bool IsCheckedEdit(std::string_view className) {
  if (kEditClassOnly) return className == kEditClass;
  for (std::string_view name : kCheckedEditClasses) {
    if (className == name) return true;
  }
  return false;
}

}  // namespace

bool CheckNumericPassword(vcl::TCustomEdit* control, int minLength, bool strict) {
  return CheckPasswordText(control, TrimmedText(control), minLength, strict);
}

bool CheckNumericPasswordOnExit(vcl::TCustomEdit* control, const vcl::TBitBtn* cancelButton, int minLength,
                                bool strict) {
  const std::string text = TrimmedText(control);
  if (text.empty()) return true;
  const vcl::TCustomForm* form = vcl::GetParentForm(control);
  // A focus already on the cancel button means the user is leaving to cancel, so no error box
  // interrupts that.
  if (cancelButton != nullptr && form != nullptr && form->ActiveControl() == cancelButton) return true;
  return CheckPasswordText(control, text, minLength, strict);
}

bool CheckEditControls(bool& ok, vcl::TWinControl* container, vcl::TObject* sender) {
  ok = true;
  for (int i = 0; i < container->ControlCount(); ++i) {
    auto* child = dynamic_cast<vcl::TWinControl*>(container->Controls(i));
    if (child == nullptr) continue;
    const std::string className = child->ClassName();
    if (IsCheckedEdit(className)) {
      // A skipped child leaves ok untouched, so the break test below is not needed for it.
      if (!child->OnExit || !child->Enabled()) continue;
      child->OnExit(sender);
    } else if (kEntersPanels && className == kPanelClass) {
      // The recursion shares ok and sender, so an edit failing inside a panel ends this loop at
      // the test after the call.
      CheckEditControls(ok, child, sender);
    } else {
      continue;
    }
    if (!ok) break;
  }
  return ok;
}
