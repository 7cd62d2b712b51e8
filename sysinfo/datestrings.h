// An eight-digit date read into the class library's date, and texts carried between the class
// library's string and the standard string.
#pragma once

#include <string>

#include "edition/export.h"

#include "vcl/sysutils.h"

// The date (at midnight) of "yyyymmdd". TException MessageOf ("QVMF100") when the text is not
// exactly eight ASCII digits; MessageOf ("QVMF101", text) when no such date exists in years 1 to
// 9999 (month 13, 31 April, 29 February of a common year, year 0000): in QVBase the codes
// "QVMF100" and "QVMF101  ;" + text, in QVBaseV1 their literal texts (sysinfo/messagetext.h).
// Never an invalid date.
vcl::TDateTime ParseYmdDate(const std::string& text);

// Every byte of the text, NULs included.
vcl::AnsiString ToAnsiString(const std::string& text);
std::string ToStdString(const vcl::AnsiString& text);
