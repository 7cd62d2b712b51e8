// TQVMonthCalendar (unit Qvmonthcalendar): the class library's TMonthCalendar under the library's name, on
// palette page "QVComponents Win32". It adds nothing to its base. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "TQVMonthCalendar belongs to QVBase only"
#endif

#include "vcl/comctrls.h"

class QV_API TQVMonthCalendar : public vcl::TMonthCalendar {
  VCL_CLASS(TQVMonthCalendar, vcl::TMonthCalendar)
  explicit TQVMonthCalendar(vcl::TComponent* owner);
};

namespace Qvmonthcalendar {

// Registers TQVMonthCalendar on its palette page; the form designer calls it, the library never does.
QV_API void Register();

}  // namespace Qvmonthcalendar
