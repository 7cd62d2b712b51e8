// TQVPageControl (unit Qvpagecontrol): the class library's TPageControl under the library's name, on palette
// page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVPageControl belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVPageControl : public vcl::TPageControl {
  VCL_CLASS(TQVPageControl, vcl::TPageControl)
  explicit TQVPageControl(vcl::TComponent* owner);
};

namespace Qvpagecontrol {

// Registers TQVPageControl on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvpagecontrol
