// The application's registry keys: one key per application and sub-key under
// HKEY_LOCAL_MACHINE, "SOFTWARE\XQB\" + application name + "\" + sub-key (sub-keys
// "Application", "User", "Business", "Other", "Comm", "Temp"). "Application" holds InstallPath,
// the installation folder from which the outside libraries are loaded.
//
// Here is what needs no system information: the key's text and the read by an application name
// given, which serves the library loaders before the system information exists and both
// editions' system-information loaders. The forms that take the application name from the
// shared store build on these.
#pragma once

#include <string>

#include "edition/export.h"

#include "util/stlutil.h"

// "SOFTWARE\XQB\" + appName + "\" + subKey.
std::string AppRegistryKey(const std::string& appName, const std::string& subKey);

// Reads every value of the application's sub-key into values (ReadReg: name -> text; look a
// name up with RegValueText), which it replaces. False, with values left as they were, when the
// key does not open or its values cannot be listed.
bool ReadAppRegistryOf(const std::string& appName, const std::string& subKey, STLUtil::StringMap& values);
