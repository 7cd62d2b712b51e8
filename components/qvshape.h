// TQVShape (unit Qvshape): the class library's TShape under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVShape belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVShape : public vcl::TShape {
  VCL_CLASS(TQVShape, vcl::TShape)
  explicit TQVShape(vcl::TComponent* owner);
};

namespace Qvshape {

// Registers TQVShape on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvshape
