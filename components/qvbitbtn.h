// TQVBitBtn (unit Qvbitbtn): the class library's TBitBtn under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVBitBtn belongs to QVBase only"
#endif

#include "vcl/buttons.h"

class QV_API TQVBitBtn : public vcl::TBitBtn {
  VCL_CLASS(TQVBitBtn, vcl::TBitBtn)
  explicit TQVBitBtn(vcl::TComponent* owner);
};

namespace Qvbitbtn {

// Registers TQVBitBtn on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvbitbtn
