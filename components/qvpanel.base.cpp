/*
 * Gives the class library's panel the library's name and registers it on the Stand page.
 */
#include "components/qvpanel.h"

#include "components/internal/family.h"

TQVPanel::TQVPanel(vcl::TComponent* owner) : vcl::TPanel(owner) {}

void Qvpanel::Register() { family::RegisterOn<TQVPanel>(family::kPageStand); }
