/*
 * Turns bytes into hexadecimal text, two upper-case digits per byte.
 */
#include "util/byteutil.h"

std::string String2BCD(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size() * 2);
  for (char c : text) {
    // The unsigned byte keeps values from 0x80 up inside the table's range.
    const unsigned char byte = static_cast<unsigned char>(c);
    result += kHex[byte >> 4];
    result += kHex[byte & 0x0F];
  }
  return result;
}
