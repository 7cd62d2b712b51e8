/*
 * Gives the class library's radio group the library's name and registers it on the Stand page.
 */
#include "components/qvradiogroup.h"

#include "components/internal/family.h"

TQVRadioGroup::TQVRadioGroup(vcl::TComponent* owner) : vcl::TRadioGroup(owner) {}

void Qvradiogroup::Register() { family::RegisterOn<TQVRadioGroup>(family::kPageStand); }
