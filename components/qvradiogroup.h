// TQVRadioGroup (unit Qvradiogroup): the class library's TRadioGroup under the library's name, on palette
// page "QVComponents Stand". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVRadioGroup belongs to QVBase only"
#endif

#include "vcl/extctrls.h"

class QV_API TQVRadioGroup : public vcl::TRadioGroup {
  VCL_CLASS(TQVRadioGroup, vcl::TRadioGroup)
  explicit TQVRadioGroup(vcl::TComponent* owner);
};

namespace Qvradiogroup {

// Registers TQVRadioGroup on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvradiogroup
