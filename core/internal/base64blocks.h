// Internal, not part of the API: the whole-block steps of core/base64.cpp on processors with
// 256-bit vector instructions (AVX2), chosen at run time. Both answer 0 where the processor
// lacks them, and Base64's own loops then do all of the work.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base64blocks {

// Writes the 32 digits of every whole block of 24 bytes of in, while at least 28 bytes remain
// to be read (each block is read as two 16-byte loads), and returns the bytes encoded (a
// multiple of 24).
size_t Encode(const uint8_t* in, size_t len, char* out);

// Decodes blocks of 32 digits into 24 bytes each, while at least 32 bytes of text remain,
// every byte of the next block is a digit (no pad byte, nothing outside the alphabet) and
// cap leaves room for 24 more bytes. Writes exactly the bytes decoded; sets written to their
// count and returns the text bytes read (a multiple of 32).
size_t Decode(const uint8_t* in, size_t len, uint8_t* out, size_t cap, size_t& written);

}  // namespace base64blocks
