// The print module's work: reading a print request and spooling it.
#pragma once

#include <string>

namespace print {

// Why the module cannot print the request text, or the empty text when it can: read as a record
// text (QVIniPlus), it must hold the sections CONFIG and RECORDS (RECORDS may be empty: a list
// printed without rows).
std::string RefusalOf(const std::string& request);

// Writes the text unchanged into a new file "print<n>.txt" of the folder (a native path; made
// when missing),
// n the lowest number from 1 up whose file does not exist; an existing file is never written.
// The file is readable and writable by the user alone, and appears whole or not at all
// (platform::CreateNativeFile). True with the file's path; false with the reason.
bool Spool(const std::string& folder, const std::string& text, std::string& pathOrReason);

}  // namespace print
