// TQVGroupBox (unit Qvgroupbox): the class library's TGroupBox under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVGroupBox belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVGroupBox : public vcl::TGroupBox {
  VCL_CLASS(TQVGroupBox, vcl::TGroupBox)
  explicit TQVGroupBox(vcl::TComponent* owner);
};

namespace Qvgroupbox {

// Registers TQVGroupBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvgroupbox
