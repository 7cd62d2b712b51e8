/*
 * Gives the class library's save-picture dialog the library's name and registers it on the Dialogs
 * palette page.
 */
#include "components/qvsavepicturedialog.h"

#include "components/internal/family.h"

TQVSavePictureDialog::TQVSavePictureDialog(vcl::TComponent* owner) : vcl::TSavePictureDialog(owner) {}

void Qvsavepicturedialog::Register() { family::RegisterOn<TQVSavePictureDialog>(family::kPageDialogs); }
