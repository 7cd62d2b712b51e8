// TQVUpDown (unit Qvupdown): the class library's TUpDown under the library's name, on palette page
// "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVUpDown belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVUpDown : public vcl::TUpDown {
  VCL_CLASS(TQVUpDown, vcl::TUpDown)
  explicit TQVUpDown(vcl::TComponent* owner);
};

namespace Qvupdown {

// Registers TQVUpDown on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvupdown
