// TQVScrollBar (unit Qvscrollbar): the class library's TScrollBar under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVScrollBar belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVScrollBar : public vcl::TScrollBar {
  VCL_CLASS(TQVScrollBar, vcl::TScrollBar)
  explicit TQVScrollBar(vcl::TComponent* owner);
};

namespace Qvscrollbar {

// Registers TQVScrollBar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvscrollbar
