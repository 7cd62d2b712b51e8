// TQVCheckBox (unit Qvcheckbox): the class library's TCheckBox under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVCheckBox belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVCheckBox : public vcl::TCheckBox {
  VCL_CLASS(TQVCheckBox, vcl::TCheckBox)
  explicit TQVCheckBox(vcl::TComponent* owner);
};

namespace Qvcheckbox {

// Registers TQVCheckBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvcheckbox
