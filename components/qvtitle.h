// TCustomTitle, the section title's base class on the class library's TCustomLabel, and
// TQVTitle (unit Qvtitle), the title component on it; TQVTitle is on palette page
// "QVComponents Stand". QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVTitle belongs to QVBase only"
#endif

#include "vcl/stdctrls.h"

class QV_API TCustomTitle : public vcl::TCustomLabel {
  VCL_CLASS(TCustomTitle, vcl::TCustomLabel)
  explicit TCustomTitle(vcl::TComponent* owner);
};

class QV_API TQVTitle : public TCustomTitle {
  VCL_CLASS(TQVTitle, TCustomTitle)
  explicit TQVTitle(vcl::TComponent* owner);
};

namespace Qvtitle {

// Registers TQVTitle on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvtitle
