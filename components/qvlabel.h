// TQVLabel (unit Qvlabel): the class library's TLabel under the library's name, on palette page
// "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVLabel belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TQVLabel : public vcl::TLabel {
  VCL_CLASS(TQVLabel, vcl::TLabel)
  explicit TQVLabel(vcl::TComponent* owner);
};

namespace Qvlabel {

// Registers TQVLabel on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvlabel
