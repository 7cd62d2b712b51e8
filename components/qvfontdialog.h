// TQVFontDialog (unit Qvfontdialog): the class library's TFontDialog under the library's name, on palette
// page "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVFontDialog belongs to QVBase only"
#endif

#include "vcl/dialogs.h"

class QV_API TQVFontDialog : public vcl::TFontDialog {
  VCL_CLASS(TQVFontDialog, vcl::TFontDialog)
  explicit TQVFontDialog(vcl::TComponent* owner);
};

namespace Qvfontdialog {

// Registers TQVFontDialog on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvfontdialog
