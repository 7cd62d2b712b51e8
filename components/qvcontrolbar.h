// TQVControlBar (unit Qvcontrolbar): the class library's TControlBar under the library's name, on palette
// page "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVControlBar belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVControlBar : public vcl::TControlBar {
  VCL_CLASS(TQVControlBar, vcl::TControlBar)
  explicit TQVControlBar(vcl::TComponent* owner);
};

namespace Qvcontrolbar {

// Registers TQVControlBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvcontrolbar
