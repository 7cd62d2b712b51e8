/*
 * Gives the class library's month calendar the library's name and registers it on the Win32 page.
 */
#include "components/qvmonthcalendar.h"

#include "components/internal/family.h"

TQVMonthCalendar::TQVMonthCalendar(vcl::TComponent* owner) : vcl::TMonthCalendar(owner) {}

void Qvmonthcalendar::Register() { family::RegisterOn<TQVMonthCalendar>(family::kPageWin32); }
