// Byte utilities: a byte checksum, a hexadecimal text of bytes, and random bytes, numbers and
// key texts drawn from the operating system's random source.
//
// QVBaseV1 exports all five; QVBase keeps String2BCD for its own units.
#pragma once

#include <string>

#include "edition/export.h"

// Two upper-case hexadecimal digits per byte ("abc" gives "616263").
QV_V1_API std::string String2BCD(const std::string& text);

#if QV_EDITION_V1
// The sum of the bytes (unsigned, wrapping at 32 bits) as 4 raw bytes, most significant
// first ("abc" gives 00 00 01 26).
QV_V1_API std::string CheckSum(const std::string& text);
// count random bytes; a count of 0 or less gives the empty text.
QV_V1_API std::string MakeRandom(int count);
// A random number from 0 up to but not including |bound| (10 when bound is 0), every value
// equally likely.
QV_V1_API int MakeRandomInt(int bound);
// count random characters of the Base64 alphabet followed by '=' (65 characters, every one
// equally likely); a count of 0 or less gives the empty text. The flag changes nothing.
QV_V1_API std::string MakeRandomKey(int count, bool flag);
#endif
