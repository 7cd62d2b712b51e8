// The texts of the message codes that QVBase's host API hands a host, held by the library itself:
// a code keeps its text while the language library cannot answer (InitModule rebuilding it, an
// InitModule that failed after loading it, or none loaded yet in the process).
//
// The texts are a copy of the language database's coded texts ("BAS0013 <text>") in the
// language in use, taken each time InitModule has loaded the language library (Keep); before
// any copy, and for a code the database has no text for, the library's own English text (ASCII:
// the same bytes in every code page). CodedText (session/dllfun.h) answers from here when the
// language library fails it. Any thread; a lock of its own. QVBase only: QVBaseV1's texts are
// its literal table (sysinfo/messagetext.h).
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the host's kept texts belong to QVBase only"
#endif

namespace hosttexts {

// Copies the coded text (FormatCodedMessage) of every code the host API may hand out, from the
// language library just loaded. Never throws: a copy that cannot be made leaves the last one.
void Keep() noexcept;

// The kept coded text of a code without parameters: the copy's, else the English one; the code
// unchanged when it is not one of the host's codes.
std::string Of(const std::string& code);

// Drops the copy, as before any InitModule (tests).
void Forget();

}  // namespace hosttexts
