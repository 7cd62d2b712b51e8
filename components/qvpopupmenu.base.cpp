/*
 * Gives the class library's popup menu the library's name and registers it on the Stand page.
 */
#include "components/qvpopupmenu.h"

#include "components/internal/family.h"

TQVPopupMenu::TQVPopupMenu(vcl::TComponent* owner) : vcl::TPopupMenu(owner) {}

void Qvpopupmenu::Register() { family::RegisterOn<TQVPopupMenu>(family::kPageStand); }
