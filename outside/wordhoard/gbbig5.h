// Same-length conversion between GBK (code page 936) and Big5 (code page 950) texts.
//
// Each double-byte character becomes one double-byte character of the other code page: the
// character itself where both code pages have it, its traditional (or simplified) form from the
// variant table otherwise, and the full-width question mark ("？": A1 48 in Big5, A3 BF in GBK)
// when the other code page has neither. Bytes below 0x80 stay; any other byte that does not
// start a character of the source code page (0x80, 0xFF, a lead byte without a valid second
// byte) becomes '?'. The output therefore always has the input's length.
//
// The tables are made once, with iconv, when the converter is constructed; converting is then a
// table lookup per character. A converter is safe for any number of threads once made.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "outside/wordhoard/database.h"

namespace wordhoard {

class GbBig5Converter {
 public:
  // Throws std::runtime_error when iconv lacks CP936 or CP950.
  explicit GbBig5Converter(const std::vector<Variant>& variants);

  // Writes text.size() bytes to out.
  void GbToBig5(std::string_view text, char* out) const { Convert(gbToBig5_, text, out); }
  void Big5ToGb(std::string_view text, char* out) const { Convert(big5ToGb_, text, out); }

 private:
  // Indexed by lead byte * 256 + second byte: the other code page's two bytes, or 0 when the
  // pair is not a character of the source code page.
  using Table = std::vector<uint16_t>;
  static void Convert(const Table& table, std::string_view text, char* out);

  Table gbToBig5_;
  Table big5ToGb_;
};

}  // namespace wordhoard
