/*
 * Tests byte pairs against GBK and GB2312 ranges, adds a surcharge per run of double-byte
 * characters to the display length, and finds the first byte a request may not carry.
 */
#include "core/textcheck.h"

namespace {

unsigned char ByteAt(const std::string& text, size_t i) { return static_cast<unsigned char>(text[i]); }

}  // namespace

bool IsGbkChar(unsigned char lead, unsigned char trail) {
  return lead >= 0x81 && lead <= 0xFE &&
         ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFE));
}

bool IsGb2312Char(unsigned char lead, unsigned char trail) {
  return lead >= 0xA1 && lead <= 0xF9 &&
         ((trail >= 0x40 && trail <= 0x7E) || (trail >= 0xA1 && trail <= 0xFE));
}

int32_t GetDisplayLength(const std::string& text) {
  int32_t extra = 0;
  bool inRun = false;
  size_t i = 0;
  // Stopping at i + 1 keeps a lone last byte from starting a pair: bytes B0 A1 B0 A1 'x' make one
  // run, giving 5 + 2 = 7.
  while (i + 1 < text.size()) {
    // IsGb2312Char's pairs are a subset of IsGbkChar's, so one test covers both.
    if (IsGbkChar(ByteAt(text, i), ByteAt(text, i + 1))) {
      if (!inRun) extra += 2;
      inRun = true;
      i += 2;
    } else {
      inRun = false;
      ++i;
    }
  }
  return static_cast<int32_t>(text.size()) + extra;
}

int32_t FindIllegalChar(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = ByteAt(text, i);
    if (c >= 0x80) {
      // A lead byte at the end, or one with an invalid trail, is reported at its own index.
      if (i + 1 == text.size() || !IsGbkChar(c, ByteAt(text, i + 1))) return static_cast<int32_t>(i);
      i += 2;
      continue;
    }
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\f' && c != '\r') || c == 0x7F) {
      return static_cast<int32_t>(i);
    }
    ++i;
  }
  return -1;
}
