/*
 * Gives the class library's save dialog the library's name and registers it on the Dialogs page.
 */
#include "components/qvsavedialog.h"

#include "components/internal/family.h"

TQVSaveDialog::TQVSaveDialog(vcl::TComponent* owner) : vcl::TSaveDialog(owner) {}

void Qvsavedialog::Register() { family::RegisterOn<TQVSaveDialog>(family::kPageDialogs); }
