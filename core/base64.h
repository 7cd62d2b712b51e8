// Base64: conversion of bytes to Base64 text and back (standard alphabet, "=" as pad byte, no
// line breaks).
//
// The area routines work on caller-supplied areas with an explicit capacity and never write
// past it; a result of 0 means no text, bad input or too small an area. Encode and Decode wrap
// them for byte strings. Nothing throws.
#pragma once

#include <cstdint>
#include <string>

#include "edition/export.h"

class QV_API Base64 {
 public:
  // Writes the Base64 text of len bytes to out and returns its length (4 for every started
  // group of three bytes). A NUL follows the text when the area has room for it. The result is
  // 0, and nothing is written, when in is null, len is 0 or less, or the text does not fit cap.
  static int32_t base64_Encoding(const unsigned char* in, int32_t len, char* out, int32_t cap);

  // Digit value 0 to 63 of an alphabet byte; 65 for every other byte, "=" included.
  static int32_t IndexOfTAB(unsigned char c);

  // Decodes len bytes of text into out and returns the number of bytes written.
  // Bytes outside the alphabet are skipped, the first "=" ends the reading and what follows
  // it is ignored. One digit left over gives 0; two digits left over need "==" right after
  // them (else 0); three digits left over give two bytes with or without "=".
  // A group is started only while at least three bytes of capacity remain: a short area cuts
  // the output after its last whole group, and that count is returned.
  static int32_t base64_Decoding(const char* in, int32_t len, unsigned char* out, int32_t cap);

  // The Base64 text of the bytes; empty for empty bytes.
  static std::string Encode(const std::string& bytes);
  // The bytes of a Base64 text; empty for an empty or malformed text.
  static std::string Decode(const std::string& text);
};
