// GetSplit: one piece of a text cut at a separator.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"

#if !QV_EDITION_V1
#error "GetSplit belongs to QVBaseV1 only"
#endif

// Piece n (from 0) of the text cut at every separator (STLUtil::ParseString's pieces: an
// empty text is one empty piece, a closing separator gives an empty last piece); empty when
// there are not that many pieces. An empty separator gives the whole text as piece 0.
QV_V1_API std::string GetSplit(uint32_t n, const std::string& text, const std::string& separator);
