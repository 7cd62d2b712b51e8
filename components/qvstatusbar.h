// TQVStatusBar (unit Qvstatusbar): the class library's TStatusBar under the library's name, on palette page
// "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVStatusBar belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVStatusBar : public vcl::TStatusBar {
  VCL_CLASS(TQVStatusBar, vcl::TStatusBar)
  explicit TQVStatusBar(vcl::TComponent* owner);
};

namespace Qvstatusbar {

// Registers TQVStatusBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvstatusbar
