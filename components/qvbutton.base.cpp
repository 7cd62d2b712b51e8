/*
 * Sizes each TQVButton to 22 high and 68 wide at construction, passes SetStr on to the caption,
 * and registers the class on Stand.
 */
#include "components/qvbutton.h"

#include "components/internal/family.h"

TQVButton::TQVButton(vcl::TComponent* owner) : vcl::TBitBtn(owner) {
  SetHeight(22);
  SetWidth(68);
}

void TQVButton::SetStr(const vcl::AnsiString& text) { SetCaption(text); }

void Qvbutton::Register() { family::RegisterOn<TQVButton>(family::kPageStand); }
