#include "components/qvlabel.h"

#include "components/internal/family.h"

TQVLabel::TQVLabel(vcl::TComponent* owner) : vcl::TLabel(owner) {}

void Qvlabel::Register() { family::RegisterOn<TQVLabel>(family::kPageStand); }
