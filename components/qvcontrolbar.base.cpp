/*
 * Makes the control bar through its base alone and registers it on the Additional page.
 */
#include "components/qvcontrolbar.h"

#include "components/internal/family.h"

TQVControlBar::TQVControlBar(vcl::TComponent* owner) : vcl::TControlBar(owner) {}

void Qvcontrolbar::Register() { family::RegisterOn<TQVControlBar>(family::kPageAdditional); }
