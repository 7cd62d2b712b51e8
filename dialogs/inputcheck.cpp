/*
 * Implements the shared input checks: an edit's trimmed text, a refusal that shows a message and
 * moves the focus, and the order in which a secret change is refused before its strength test.
 */
#include "dialogs/inputcheck.h"

#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "vcl/sysutils.h"

namespace inputcheck {

std::string Trimmed(const vcl::TCustomEdit* edit) { return vcl::Trim(edit->Text()); }

bool Refuse(const char* code, vcl::TWinControl* edit) {
  ShowErrorBox(MessageOf(code), "");
  // The focus moves only when the control can take it.
  if (edit->CanFocus()) edit->SetFocus();
  return false;
}

bool CheckSecretChange(const SecretChange& change, int minLength) {
  const std::string fresh = Trimmed(change.fresh);
  if (Trimmed(change.old).empty()) return Refuse(change.noOld, change.old);
  if (fresh.empty()) return Refuse(change.noFresh, change.fresh);
  const std::string confirmed = Trimmed(change.confirm);
  if (confirmed.empty()) return Refuse(change.noConfirm, change.confirm);
  if (fresh != confirmed) return Refuse(change.differ, change.fresh);
  // The strength test runs on the new entry only once all three entries exist and the two new ones
  // agree.
  return CheckNumericPassword(change.fresh, minLength, true);
}

}  // namespace inputcheck
