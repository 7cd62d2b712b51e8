// The string resources of a form as the language library delivers them: a run of records with
// no header, trailer or separator. A record is three fields, control, property and content, in
// this order; a field is a 32-bit signed little-endian byte count n (n may be 0) followed by n
// bytes of text, taken as they are (no terminator, no line-break tokens).
//
// The reader trusts no length: a field whose count is negative or runs past the end of the
// buffer, or a count cut short by the end, ends the reading, and the record it belongs to is
// dropped; the whole records before it stay. QVBase only.
#pragma once

#include <cstddef>
#include <string_view>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the form string records belong to QVBase only"
#endif

#include "core/qviniplus.h"

namespace vclrecords {

// Appends each whole record of the buffer, in buffer order, to the section named by its control
// text (made on first use) as a record of the keys "control", "property" and "content". Returns
// the number of bytes that the whole records take: the buffer's size when it holds records only.
size_t Read(std::string_view buffer, QVIniPlus& sections);

}  // namespace vclrecords
