// TQVPaintBox (unit Qvpaintbox): the class library's TPaintBox under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVPaintBox belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVPaintBox : public vcl::TPaintBox {
  VCL_CLASS(TQVPaintBox, vcl::TPaintBox)
  explicit TQVPaintBox(vcl::TComponent* owner);
};

namespace Qvpaintbox {

// Registers TQVPaintBox on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvpaintbox
