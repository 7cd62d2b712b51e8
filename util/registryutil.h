// Reading and writing the values of one registry key as a map of texts.
//
// QVBaseV1 exports both; QVBase keeps them for its units (its record form of ReadReg lives with
// the record type).
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "edition/export.h"
#include "platform/wintypes.h"

// Fills values with every value of the key subKey under root, name to data, the data taken as
// a text up to its first NUL (a string value gives its text). Values of any length are read.
// False when the key cannot be opened (values is then untouched) or when the listing of its
// values fails (values then holds what was read before).
QV_V1_API bool ReadReg(platform::HKEY root, const std::string& subKey,
                       std::map<std::string, std::string>& values);

// The value of that name in values that ReadReg filled (names as the registry stores them),
// found as the registry finds a name (platform::FoldRegName: ASCII letters without regard to
// case, double-byte characters byte for byte), so that "INSTALLPATH" is the value InstallPath;
// null when there is none. The library looks up every value it reads by name through it.
const std::string* FindRegValue(const std::map<std::string, std::string>& values, std::string_view name);
// Its text, empty when there is none.
std::string RegValueText(const std::map<std::string, std::string>& values, std::string_view name);

// Creates or opens the key subKey under root and writes each pair of values, in key order, as a
// string value. False when the key cannot be created or opened, or at the first value that
// cannot be written (those written before it stay).
QV_V1_API bool WriteReg(platform::HKEY root, const std::string& subKey,
                        const std::map<std::string, std::string>& values);
