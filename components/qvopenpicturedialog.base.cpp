/*
 * Gives the class library's open-picture dialog the library's name and registers it on the Dialogs
 * palette page.
 */
#include "components/qvopenpicturedialog.h"

#include "components/internal/family.h"

TQVOpenPictureDialog::TQVOpenPictureDialog(vcl::TComponent* owner) : vcl::TOpenPictureDialog(owner) {}

void Qvopenpicturedialog::Register() { family::RegisterOn<TQVOpenPictureDialog>(family::kPageDialogs); }
