// TQVTabControl (unit Qvtabcontrol): the class library's TTabControl under the library's name, on palette
// page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVTabControl belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVTabControl : public vcl::TTabControl {
  VCL_CLASS(TQVTabControl, vcl::TTabControl)
  explicit TQVTabControl(vcl::TComponent* owner);
};

namespace Qvtabcontrol {

// Registers TQVTabControl on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtabcontrol
