/*
 * Passes the owner to TScrollBox and registers the class on kPageAdditional.
 */
#include "components/qvscrollbox.h"

#include "components/internal/family.h"

TQVScrollBox::TQVScrollBox(vcl::TComponent* owner) : vcl::TScrollBox(owner) {}

void Qvscrollbox::Register() { family::RegisterOn<TQVScrollBox>(family::kPageAdditional); }
