#include "components/qvtitle.h"

#include "components/internal/family.h"

TCustomTitle::TCustomTitle(vcl::TComponent* owner) : vcl::TCustomLabel(owner) {}

TQVTitle::TQVTitle(vcl::TComponent* owner) : TCustomTitle(owner) {}

void Qvtitle::Register() { family::RegisterOn<TQVTitle>(family::kPageStand); }
