#include "components/qvradiobutton.h"

#include "components/internal/family.h"

TQVRadioButton::TQVRadioButton(vcl::TComponent* owner) : vcl::TRadioButton(owner) {}

void Qvradiobutton::Register() { family::RegisterOn<TQVRadioButton>(family::kPageStand); }
