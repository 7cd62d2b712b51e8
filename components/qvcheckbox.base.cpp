#include "components/qvcheckbox.h"

#include "components/internal/family.h"

TQVCheckBox::TQVCheckBox(vcl::TComponent* owner) : vcl::TCheckBox(owner) {}

void Qvcheckbox::Register() { family::RegisterOn<TQVCheckBox>(family::kPageStand); }
