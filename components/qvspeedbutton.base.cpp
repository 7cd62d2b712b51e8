/*
 * Passes the owner to TBitBtn and registers the class on kPageAdditional.
 */
#include "components/qvspeedbutton.h"

#include "components/internal/family.h"

TQVSpeedButton::TQVSpeedButton(vcl::TComponent* owner) : vcl::TBitBtn(owner) {}

void Qvspeedbutton::Register() { family::RegisterOn<TQVSpeedButton>(family::kPageAdditional); }
