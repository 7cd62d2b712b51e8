// Byte-pair tests for the Chinese double-byte code pages, the display length that the input
// components compare with their limits, and the search for a byte that must not travel in a
// request to the bank's servers. Both editions.
//
// A byte of 0x80 or above is taken as the first byte of a double-byte character.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"

// Lead 0x81-0xFE and trail 0x40-0x7E or 0x80-0xFE.
bool IsGbkChar(unsigned char lead, unsigned char trail);
// Lead 0xA1-0xF9 and trail 0x40-0x7E or 0xA1-0xFE: wider than the code page's own table, and
// every pair that passes also passes IsGbkChar.
bool IsGb2312Char(unsigned char lead, unsigned char trail);
// The byte length plus 2 for every run of adjacent double-byte characters (pairs that pass
// IsGb2312Char or IsGbkChar); the last byte never starts a pair.
int32_t GetDisplayLength(const std::string& text);
// Index of the first byte that may not travel in a request, or -1. Allowed are 0x20-0x7E, TAB,
// LF, FF, CR and pairs that pass IsGbkChar; a lead byte without a valid trail is illegal.
int32_t FindIllegalChar(const std::string& text);
