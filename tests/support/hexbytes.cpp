/*
 * Both forms come from one loop that writes each byte's high nibble, then its low one, as a
 * lower-case digit.
 */
#include "tests/support/hexbytes.h"

namespace testsupport {

namespace {

std::string HexPairs(std::string_view bytes, bool blanks) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // unsigned char keeps b >> 4 within 0..15 for bytes above 0x7f: 0xc7 gives 'c' then '7'.
  for (const unsigned char b : bytes) {
    if (blanks && !out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 0xf];
  }
  return out;
}

}  // namespace

std::string Hex(std::string_view bytes) { return HexPairs(bytes, true); }

std::string PackedHex(std::string_view bytes) { return HexPairs(bytes, false); }

}  // namespace testsupport
