// The certificate's end date as its three field texts give it (year, month, day from QVCrypt's
// certificate fields), read into the class library's date by one local parser: no process-wide
// date format is read or changed.
//
// The texts are read as "Y-M-N" under the short date format "yyyy-mm-dd": the year 1 to 4 ASCII
// digits, the month and the day 1 or 2, each with no other byte. The year is taken as written
// (QVCrypt gives four digits): no two-digit-year window moves a short year into a century. A
// text that is no such number, or a date that does not exist (month 13, 31 April, 29 February
// of a common year, year 0), raises EConvertError "'Y-M-N' is not a valid date".
// Both editions.
#pragma once

#include <string>

#include "edition/export.h"
#include "vcl/sysutils.h"

namespace certdates {

vcl::TDateTime EndDate(const std::string& year, const std::string& month, const std::string& day);

}  // namespace certdates
