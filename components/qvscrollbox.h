// TQVScrollBox (unit Qvscrollbox): the class library's TScrollBox under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVScrollBox belongs to QVBase only"
#endif

#include "vcl/forms.h"

class QV_API TQVScrollBox : public vcl::TScrollBox {
  VCL_CLASS(TQVScrollBox, vcl::TScrollBox)
  explicit TQVScrollBox(vcl::TComponent* owner);
};

namespace Qvscrollbox {

// Registers TQVScrollBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvscrollbox
