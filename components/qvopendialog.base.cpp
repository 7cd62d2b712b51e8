/*
 * Gives the class library's open dialog the library's name and registers it on the Dialogs page.
 */
#include "components/qvopendialog.h"

#include "components/internal/family.h"

TQVOpenDialog::TQVOpenDialog(vcl::TComponent* owner) : vcl::TOpenDialog(owner) {}

void Qvopendialog::Register() { family::RegisterOn<TQVOpenDialog>(family::kPageDialogs); }
