// TQVSavePictureDialog (unit Qvsavepicturedialog): the class library's TSavePictureDialog under the library's
// name, on palette page "QVComponents Dialogs". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVSavePictureDialog belongs to QVBase only"
#endif

#include "vcl/dialogs.h"

class QV_API TQVSavePictureDialog : public vcl::TSavePictureDialog {
  VCL_CLASS(TQVSavePictureDialog, vcl::TSavePictureDialog)
  explicit TQVSavePictureDialog(vcl::TComponent* owner);
};

namespace Qvsavepicturedialog {

// Registers TQVSavePictureDialog on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvsavepicturedialog
