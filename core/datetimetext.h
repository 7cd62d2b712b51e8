// The system's date, time and date-and-time texts of the current local moment, as the list
// view's print request stamps them. QVBase only.
#pragma once

#include "edition/export.h"

#if QV_EDITION_V1
#error "the date and time texts belong to QVBase only"
#endif

#include "core/qvstring.h"

// The local date in the system's short date format ("2024-5-6").
QVString GetDateText();
// The local time, 24-hour, without seconds ("14:05").
QVString GetTimeText();
// Date text, one blank, time text, both from one reading of the clock, so that a call at
// midnight never joins one day's date with the other day's time.
QVString GetDateTimeText();
