// The current application's registry keys: "SOFTWARE\XQB\" + application name + "\" + sub-key
// under HKEY_LOCAL_MACHINE (the key text and the read by a name given are util/appregistry.h),
// the name being the system information's: QVBase's "SYS:BASE:APPNAM" of the shared store,
// QVBaseV1's base part of the calling thread. For the dialogs that read and write the "Comm" key
// and the host list after the system information exists.
#pragma once

#include <string>

#include "edition/export.h"

#include "util/appregistry.h"
#include "util/stlutil.h"

// Reads every value of the sub-key into values (look a name up with RegValueText), which it
// replaces. False, with values left as they were, when the key does not open or its values
// cannot be listed. Throws the store client's TException when the application name cannot be
// read (QVBaseV1: "BAS0000 System has not been inited." on a thread without its system
// information).
bool ReadAppRegistry(const std::string& subKey, STLUtil::StringMap& values);
// Creates the sub-key when missing and writes every pair as a string value, in key order. False
// at the first failure (the values written before it stay). Throws as ReadAppRegistry.
bool WriteAppRegistry(const std::string& subKey, const STLUtil::StringMap& values);
