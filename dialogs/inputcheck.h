// What the dialogs share in reading and refusing their inputs: an edit's text trimmed, and a
// refusal that shows its error box and puts the focus into the offending control. Both editions.
#pragma once

#include <string>

#include "vcl/stdctrls.h"

namespace inputcheck {

// The length of the card's PIN.
inline constexpr int kCardPinLength = 8;

// The edit's text without spaces and control characters at either end.
std::string Trimmed(const vcl::TCustomEdit* edit);

// An error box (empty caption) with MessageOf(code), then the focus into edit when it can take
// it. Always false, so that a check can return it.
bool Refuse(const char* code, vcl::TWinControl* edit);

// A change of a numeric secret (a password or a PIN): the old one, the new one and the new one
// again, each with the code that refuses it empty, and the code that refuses two new ones that
// differ. The refusals come in that order, the focus into the edit named (the new one for a
// difference); then the new one must be at least minLength digits and not simple
// (CheckNumericPassword, strict). True when the change may go on.
struct SecretChange {
  vcl::TCustomEdit* old;
  const char* noOld;
  vcl::TCustomEdit* fresh;
  const char* noFresh;
  vcl::TCustomEdit* confirm;
  const char* noConfirm;
  const char* differ;
};
bool CheckSecretChange(const SecretChange& change, int minLength);

}  // namespace inputcheck
