/*
 * Hands the radio button's record binding to the shared yesno helpers and its caption wrapping to
 * the shared wordwrap button helper, so it keeps no logic of its own.
 */
#include "components/qvradiobutton.h"

#include "components/internal/family.h"
#include "components/internal/wordwrap.h"
#include "components/internal/yesno.h"

TQVRadioButton::TQVRadioButton(vcl::TComponent* owner) : vcl::TRadioButton(owner) {}

// Get and Set share one helper pair, so both directions use the same encoding.
void TQVRadioButton::Get(QVProperty& record) const { yesno::Get(*this, record); }

void TQVRadioButton::Set(QVProperty& record) { yesno::Set(*this, record); }

void TQVRadioButton::SetForWordWrap(const QVString& text) { wordwrap::SetForButton(*this, text); }

void Qvradiobutton::Register() { family::RegisterOn<TQVRadioButton>(family::kPageStand); }
