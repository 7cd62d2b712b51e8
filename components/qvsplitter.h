// TQVSplitter (unit Qvsplitter): the class library's TSplitter under the library's name, on palette page
// "QVComponents Additional". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVSplitter belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVSplitter : public vcl::TSplitter {
  VCL_CLASS(TQVSplitter, vcl::TSplitter)
  explicit TQVSplitter(vcl::TComponent* owner);
};

namespace Qvsplitter {

// Registers TQVSplitter on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvsplitter
