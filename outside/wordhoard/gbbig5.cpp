/*
 * Builds and applies byte-for-byte lookup tables between CP936 and CP950. The constructor splits
 * the variant rows into a simplified-to-traditional map, from preferred rows only, and a
 * traditional-to-simplified map. MakeTable sends every valid pair of the source code page through
 * iconv: it decodes the pair to UTF-8, encodes its variant when one exists and gives one pair,
 * otherwise encodes the character itself, otherwise uses the fallback. Convert then reads one
 * table entry per pair.
 */
#include "outside/wordhoard/gbbig5.h"

#include <map>
#include <string>

#include "outside/wordhoard/charset.h"

namespace wordhoard {

namespace {

constexpr uint16_t kBig5Fallback = 0xA148;  // "？"
constexpr uint16_t kGbFallback = 0xA3BF;    // "？"

// GBK second bytes run from 0x40 to 0xFE, leaving out 0x7F.
bool IsGbSecond(unsigned b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }
bool IsBig5Second(unsigned b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE); }

using VariantMap = std::map<std::string, std::string>;

// Builds the table from one code page (from) to the other (to): every double-byte character of
// from is decoded to UTF-8, replaced by its variant when it has one, and encoded in to.
std::vector<uint16_t> MakeTable(const char* from, const char* to, bool (*isSecond)(unsigned),
                                const VariantMap& variants, uint16_t fallback) {
  std::vector<uint16_t> table(0x10000, 0);
  Charset decode("UTF-8", from);
  Charset encode(to, "UTF-8");
  std::string utf8;
  std::string bytes;
  auto encodePair = [&](const std::string& text) -> uint16_t {
    // Any result other than exactly two bytes counts as not encodable, because the output has to
    // keep the input's length.
    if (!encode.Convert(text, bytes) || bytes.size() != 2) return 0;
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[0]) << 8 |
                                 static_cast<unsigned char>(bytes[1]));
  };
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned second = 0x40; second <= 0xFE; ++second) {
      if (!isSecond(second)) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(second)};
      // Pairs that iconv rejects stay 0, so Convert writes '?' for their lead byte and reads the
      // second byte again as the start of a character.
      if (!decode.Convert(std::string_view(pair, 2), utf8) || utf8.empty()) continue;
      uint16_t result = 0;
      const auto variant = variants.find(utf8);
      if (variant != variants.end()) result = encodePair(variant->second);
      if (result == 0) result = encodePair(utf8);
      table[lead << 8 | second] = result != 0 ? result : fallback;
    }
  }
  return table;
}

}  // namespace

GbBig5Converter::GbBig5Converter(const std::vector<Variant>& variants) {
  VariantMap toTraditional;
  VariantMap toSimplified;
  for (const Variant& variant : variants) {
    // emplace keeps the first entry for a key, so among rows that share a form, the earliest one
    // wins.
    if (variant.simplified == variant.traditional) continue;
    if (variant.preferred) toTraditional.emplace(variant.simplified, variant.traditional);
    toSimplified.emplace(variant.traditional, variant.simplified);
  }
  gbToBig5_ = MakeTable("CP936", "CP950", IsGbSecond, toTraditional, kBig5Fallback);
  big5ToGb_ = MakeTable("CP950", "CP936", IsBig5Second, toSimplified, kGbFallback);
}

void GbBig5Converter::Convert(const Table& table, std::string_view text, char* out) {
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    const unsigned char b = in[i];
    if (b < 0x80) {
      out[i++] = static_cast<char>(b);
      continue;
    }
    // A lead byte that is the last byte has no second byte; it reads as 0 and becomes '?'.
    const uint16_t pair = i + 1 < size ? table[b << 8 | in[i + 1]] : 0;
    if (pair == 0) {
      out[i++] = '?';
      continue;
    }
    out[i] = static_cast<char>(pair >> 8);
    out[i + 1] = static_cast<char>(pair & 0xFF);
    i += 2;
  }
}

}  // namespace wordhoard
