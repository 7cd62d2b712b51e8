/*
 * Makes the font dialog through its base alone and registers it on the Additional page.
 */
#include "components/qvfontdialog.h"

#include "components/internal/family.h"

TQVFontDialog::TQVFontDialog(vcl::TComponent* owner) : vcl::TFontDialog(owner) {}

void Qvfontdialog::Register() { family::RegisterOn<TQVFontDialog>(family::kPageAdditional); }
