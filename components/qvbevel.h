// TQVBevel (unit Qvbevel): the class library's TBevel under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVBevel belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVBevel : public vcl::TBevel {
  VCL_CLASS(TQVBevel, vcl::TBevel)
  explicit TQVBevel(vcl::TComponent* owner);
};

namespace Qvbevel {

// Registers TQVBevel on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvbevel
