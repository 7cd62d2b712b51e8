// TQVOpenPictureDialog (unit Qvopenpicturedialog): the class library's TOpenPictureDialog under the library's
// name, on palette page "QVComponents Dialogs". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVOpenPictureDialog belongs to QVBase only"
#endif

#include "vcl/dialogs.h"

class QV_API TQVOpenPictureDialog : public vcl::TOpenPictureDialog {
  VCL_CLASS(TQVOpenPictureDialog, vcl::TOpenPictureDialog)
  explicit TQVOpenPictureDialog(vcl::TComponent* owner);
};

namespace Qvopenpicturedialog {

// Registers TQVOpenPictureDialog on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvopenpicturedialog
