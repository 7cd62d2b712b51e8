/*
 * TQVCheckBox passes its record exchange to the yesno templates and its word wrap to
 * wordwrap::SetForButton, which also resizes the control to the wrapped caption, then registers on
 * Stand.
 */
#include "components/qvcheckbox.h"

#include "components/internal/family.h"
#include "components/internal/wordwrap.h"
#include "components/internal/yesno.h"

TQVCheckBox::TQVCheckBox(vcl::TComponent* owner) : vcl::TCheckBox(owner) {}

void TQVCheckBox::Get(QVProperty& record) const { yesno::Get(*this, record); }

void TQVCheckBox::Set(QVProperty& record) { yesno::Set(*this, record); }

void TQVCheckBox::SetForWordWrap(const QVString& text) { wordwrap::SetForButton(*this, text); }

void Qvcheckbox::Register() { family::RegisterOn<TQVCheckBox>(family::kPageStand); }
