#include "core/base64.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "core/internal/base64blocks.h"

namespace {

// The 64 digits in value order, then the pad byte.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
constexpr uint8_t kNotDigit = 65;

constexpr std::array<uint8_t, 256> MakeDigitTable() {
  std::array<uint8_t, 256> table{};
  for (auto& v : table) v = kNotDigit;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kDigit = MakeDigitTable();

// The two digits of every 12-bit value, so that a group of three bytes takes two look-ups.
constexpr std::array<std::array<char, 2>, 4096> MakePairTable() {
  std::array<std::array<char, 2>, 4096> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = {kAlphabet[i >> 6], kAlphabet[i & 63]};
  return table;
}
constexpr std::array<std::array<char, 2>, 4096> kPair = MakePairTable();

// The same pairs as 16-bit words in memory order, for writing eight digits in one store.
constexpr std::array<uint16_t, 4096> MakePairWordTable() {
  std::array<uint16_t, 4096> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = std::bit_cast<uint16_t>(kPair[i]);
  return table;
}
constexpr std::array<uint16_t, 4096> kPairWord = MakePairWordTable();

// A digit's bits at their place in a group of four (shift 18, 12, 6 or 0); bit 24 marks a byte
// outside the alphabet, so one OR of four look-ups tells whether the whole group is digits.
constexpr uint32_t kBadGroup = 1u << 24;
constexpr std::array<uint32_t, 256> MakePlacedTable(int shift) {
  std::array<uint32_t, 256> table{};
  for (size_t c = 0; c < 256; ++c) {
    table[c] = kDigit[c] == kNotDigit ? kBadGroup : static_cast<uint32_t>(kDigit[c]) << shift;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kPlaced0 = MakePlacedTable(18);
constexpr std::array<uint32_t, 256> kPlaced1 = MakePlacedTable(12);
constexpr std::array<uint32_t, 256> kPlaced2 = MakePlacedTable(6);
constexpr std::array<uint32_t, 256> kPlaced3 = MakePlacedTable(0);

size_t EncodedLength(size_t len) { return (len + 2) / 3 * 4; }

// Writes the EncodedLength(len) digits and pad bytes of in to out.
void EncodeTo(const unsigned char* in, size_t len, char* out) {
  const unsigned char* end = in + len / 3 * 3;
  const size_t blocks = base64blocks::Encode(in, len, out);
  in += blocks;
  out += blocks / 3 * 4;
  if constexpr (std::endian::native == std::endian::little) {
    // Two groups at a time: one 8-byte load (of which 6 bytes are used), one 8-byte store.
    while (end - in >= 8) {
      uint64_t bits;
      std::memcpy(&bits, in, 8);
      bits = __builtin_bswap64(bits);
      const uint64_t digits = static_cast<uint64_t>(kPairWord[(bits >> 52) & 0xFFF]) |
                              static_cast<uint64_t>(kPairWord[(bits >> 40) & 0xFFF]) << 16 |
                              static_cast<uint64_t>(kPairWord[(bits >> 28) & 0xFFF]) << 32 |
                              static_cast<uint64_t>(kPairWord[(bits >> 16) & 0xFFF]) << 48;
      std::memcpy(out, &digits, 8);
      in += 6;
      out += 8;
    }
  }
  for (; in != end; in += 3, out += 4) {
    const uint32_t group = static_cast<uint32_t>(in[0]) << 16 | static_cast<uint32_t>(in[1]) << 8 | in[2];
    std::memcpy(out, kPair[group >> 12].data(), 2);
    std::memcpy(out + 2, kPair[group & 0xFFF].data(), 2);
  }
  switch (len % 3) {
    case 1:
      out[0] = kAlphabet[in[0] >> 2];
      out[1] = kAlphabet[(in[0] & 3) << 4];
      out[2] = '=';
      out[3] = '=';
      break;
    case 2:
      out[0] = kAlphabet[in[0] >> 2];
      out[1] = kAlphabet[(in[0] & 3) << 4 | in[1] >> 4];
      out[2] = kAlphabet[(in[1] & 15) << 2];
      out[3] = '=';
      break;
  }
}

void PutGroup(uint32_t group, unsigned char* out) {
  out[0] = static_cast<unsigned char>(group >> 16);
  out[1] = static_cast<unsigned char>(group >> 8);
  out[2] = static_cast<unsigned char>(group);
}

// Decodes with the rules of base64_Decoding; returns the byte count, or 0 for bad input.
// Reads only in[0, len) and writes only out[0, cap).
size_t DecodeTo(const unsigned char* in, size_t len, unsigned char* out, size_t cap) {
  size_t i = 0;
  size_t written = 0;
  uint32_t bits = 0;
  int digits = 0;  // digits read, modulo 4
  bool padded = false;
  while (i < len && written + 3 <= cap) {
    if (digits == 0) {
      // Whole groups of four digits, the common case: whole blocks first, then two groups at
      // a time while they fit.
      size_t made = 0;
      i += base64blocks::Decode(in + i, len - i, out + written, cap - written, made);
      written += made;
      if constexpr (std::endian::native == std::endian::little) {
        while (len - i >= 8 && cap - written >= 6) {
          const unsigned char* p = in + i;
          const uint32_t first = kPlaced0[p[0]] | kPlaced1[p[1]] | kPlaced2[p[2]] | kPlaced3[p[3]];
          const uint32_t second = kPlaced0[p[4]] | kPlaced1[p[5]] | kPlaced2[p[6]] | kPlaced3[p[7]];
          if ((first | second) & kBadGroup) break;
          const uint64_t bytes = __builtin_bswap64((static_cast<uint64_t>(first) << 24 | second) << 16);
          std::memcpy(out + written, &bytes, 6);
          written += 6;
          i += 8;
        }
      }
      while (len - i >= 4 && written + 3 <= cap) {
        const uint32_t group =
            kPlaced0[in[i]] | kPlaced1[in[i + 1]] | kPlaced2[in[i + 2]] | kPlaced3[in[i + 3]];
        if (group & kBadGroup) break;
        PutGroup(group, out + written);
        written += 3;
        i += 4;
      }
      if (i == len || written + 3 > cap) break;
    }
    const unsigned char c = in[i++];
    const uint8_t digit = kDigit[c];
    if (digit != kNotDigit) {
      bits = bits << 6 | digit;
      if (++digits == 4) {
        PutGroup(bits, out + written);
        written += 3;
        bits = 0;
        digits = 0;
      }
    } else if (c == '=') {
      padded = true;
      break;
    }
  }
  // Reading stops for lack of room only right after a whole group, so a started group always
  // has the three bytes of room it was started with.
  switch (digits) {
    case 1:
      return 0;
    case 2:
      // The "=" that ended the reading is in[i - 1]; a second one must follow it directly.
      if (!padded || i >= len || in[i] != '=') return 0;
      out[written++] = static_cast<unsigned char>(bits >> 4);
      return written;
    case 3:
      out[written++] = static_cast<unsigned char>(bits >> 10);
      out[written++] = static_cast<unsigned char>(bits >> 2);
      return written;
    default:
      return written;
  }
}

}  // namespace

int32_t Base64::base64_Encoding(const unsigned char* in, int32_t len, char* out, int32_t cap) {
  if (in == nullptr || len <= 0 || out == nullptr) return 0;
  const size_t textLength = EncodedLength(static_cast<size_t>(len));
  if (cap < 0 || textLength > static_cast<size_t>(cap) ||
      textLength > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    return 0;
  }
  EncodeTo(in, static_cast<size_t>(len), out);
  if (textLength < static_cast<size_t>(cap)) out[textLength] = '\0';
  return static_cast<int32_t>(textLength);
}

int32_t Base64::IndexOfTAB(unsigned char c) { return kDigit[c]; }

int32_t Base64::base64_Decoding(const char* in, int32_t len, unsigned char* out, int32_t cap) {
  if (in == nullptr || len <= 0 || out == nullptr || cap <= 0) return 0;
  return static_cast<int32_t>(DecodeTo(reinterpret_cast<const unsigned char*>(in), static_cast<size_t>(len),
                                       out, static_cast<size_t>(cap)));
}

std::string Base64::Encode(const std::string& bytes) {
  std::string text(EncodedLength(bytes.size()), '\0');
  EncodeTo(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text.data());
  return text;
}

std::string Base64::Decode(const std::string& text) {
  // Room for every group the text can hold and a partial one, so the capacity never cuts
  // the reading short and malformed endings are judged on the whole text.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  const size_t count = DecodeTo(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
  bytes.resize(count);
  return bytes;
}
