// TQVProgressBar (unit Qvprogressbar): the class library's TProgressBar under the library's name, on palette
// page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVProgressBar belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVProgressBar : public vcl::TProgressBar {
  VCL_CLASS(TQVProgressBar, vcl::TProgressBar)
  explicit TQVProgressBar(vcl::TComponent* owner);
};

namespace Qvprogressbar {

// Registers TQVProgressBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvprogressbar
