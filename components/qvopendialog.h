// TQVOpenDialog (unit Qvopendialog): the class library's TOpenDialog under the library's name, on palette
// page "QVComponents Dialogs". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVOpenDialog belongs to QVBase only"
#endif

#include "vcl/dialogs.h"

class QV_API TQVOpenDialog : public vcl::TOpenDialog {
  VCL_CLASS(TQVOpenDialog, vcl::TOpenDialog)
  explicit TQVOpenDialog(vcl::TComponent* owner);
};

namespace Qvopendialog {

// Registers TQVOpenDialog on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvopendialog
