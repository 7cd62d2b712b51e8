// TQVTrackBar (unit Qvtrackbar): the class library's TTrackBar under the library's name, on palette page
// "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVTrackBar belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVTrackBar : public vcl::TTrackBar {
  VCL_CLASS(TQVTrackBar, vcl::TTrackBar)
  explicit TQVTrackBar(vcl::TComponent* owner);
};

namespace Qvtrackbar {

// Registers TQVTrackBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtrackbar
