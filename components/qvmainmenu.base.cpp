/*
 * Gives the class library's main menu the library's name and registers it on the Stand page.
 */
#include "components/qvmainmenu.h"

#include "components/internal/family.h"

TQVMainMenu::TQVMainMenu(vcl::TComponent* owner) : vcl::TMainMenu(owner) {}

void Qvmainmenu::Register() { family::RegisterOn<TQVMainMenu>(family::kPageStand); }
