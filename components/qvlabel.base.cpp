/*
 * Defines TQVLabel's constructor, passes word-wrapped captions to the wordwrap helper and
 * registers the label on its palette page.
 */
#include "components/qvlabel.h"

#include "components/internal/family.h"
#include "components/internal/wordwrap.h"

TQVLabel::TQVLabel(vcl::TComponent* owner) : vcl::TLabel(owner) {}

void TQVLabel::SetForWordWrap(const QVString& text) { wordwrap::SetForLabel(*this, text); }

void Qvlabel::Register() { family::RegisterOn<TQVLabel>(family::kPageStand); }
