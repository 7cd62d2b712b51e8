// TQVPanel (unit Qvpanel): the class library's TPanel under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVPanel belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVPanel : public vcl::TPanel {
  VCL_CLASS(TQVPanel, vcl::TPanel)
  explicit TQVPanel(vcl::TComponent* owner);
};

namespace Qvpanel {

// Registers TQVPanel on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvpanel
