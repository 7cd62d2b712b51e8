// TQVPageScroller (unit Qvpagescroller): the class library's TPageScroller under the library's name, on
// palette page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVPageScroller belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVPageScroller : public vcl::TPageScroller {
  VCL_CLASS(TQVPageScroller, vcl::TPageScroller)
  explicit TQVPageScroller(vcl::TComponent* owner);
};

namespace Qvpagescroller {

// Registers TQVPageScroller on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvpagescroller
