// The form of ReadReg that fills a record with the values of a registry key. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
#error "ReadReg into a record belongs to QVBase only"
#endif

#include "core/qvproperty.h"
#include "platform/wintypes.h"

// Reads every value of root\subKey into the record (name -> data up to its first NUL; values
// of any length). False, with the record untouched, when the key does not open; false, keeping
// the fields read so far, when the enumeration fails on the way.
bool ReadReg(platform::HKEY root, const std::string& subKey, QVProperty& record);
