// TQVDateTimePicker (unit Qvdatetimepicker): the class library's TDateTimePicker under the library's name, on
// palette page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "core/export.h"

#if QV_EDITION_V1
#error "TQVDateTimePicker belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVDateTimePicker : public vcl::TDateTimePicker {
  VCL_CLASS(TQVDateTimePicker, vcl::TDateTimePicker)
  explicit TQVDateTimePicker(vcl::TComponent* owner);
};

namespace Qvdatetimepicker {

// Registers TQVDateTimePicker on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvdatetimepicker
