/*
 * Makes the group box through its base alone and registers it on the Stand page.
 */
#include "components/qvgroupbox.h"

#include "components/internal/family.h"

TQVGroupBox::TQVGroupBox(vcl::TComponent* owner) : vcl::TGroupBox(owner) {}

void Qvgroupbox::Register() { family::RegisterOn<TQVGroupBox>(family::kPageStand); }
