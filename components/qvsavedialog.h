// TQVSaveDialog (unit Qvsavedialog): the class library's TSaveDialog under the library's name, on palette
// page "QVComponents Dialogs". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVSaveDialog belongs to QVBase only"
#endif

#include "vcl/dialogs.h"

class QV_API TQVSaveDialog : public vcl::TSaveDialog {
  VCL_CLASS(TQVSaveDialog, vcl::TSaveDialog)
  explicit TQVSaveDialog(vcl::TComponent* owner);
};

namespace Qvsavedialog {

// Registers TQVSaveDialog on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvsavedialog
