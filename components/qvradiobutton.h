// TQVRadioButton (unit Qvradiobutton): the class library's TRadioButton under the library's name, on palette
// page "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVRadioButton belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVRadioButton : public vcl::TRadioButton {
  VCL_CLASS(TQVRadioButton, vcl::TRadioButton)
  explicit TQVRadioButton(vcl::TComponent* owner);
};

namespace Qvradiobutton {

// Registers TQVRadioButton on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvradiobutton
