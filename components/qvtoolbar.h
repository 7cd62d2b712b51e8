// TQVToolBar (unit Qvtoolbar): the class library's TToolBar under the library's name, on palette page
// "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVToolBar belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVToolBar : public vcl::TToolBar {
  VCL_CLASS(TQVToolBar, vcl::TToolBar)
  explicit TQVToolBar(vcl::TComponent* owner);
};

namespace Qvtoolbar {

// Registers TQVToolBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtoolbar
