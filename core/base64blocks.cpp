// The whole-block Base64 steps with AVX2: 24 bytes to 32 digits and back in a few vector
// operations. The digits are made from the six-bit values by ranges (A-Z, a-z, 0-9, '+', '/'),
// and read back by a table of nibbles that also tells a digit from every other byte.
#include "core/internal/base64blocks.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace base64blocks {

#if defined(__x86_64__)

namespace {

bool HaveAvx2() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have;
}

// Both 128-bit halves repeat one 16-byte pattern: the instructions work within each half.
#define QV_TWICE(...) __VA_ARGS__, __VA_ARGS__

__attribute__((target("avx2"))) size_t EncodeAvx2(const uint8_t* in, size_t len, char* out) {
  // Each half takes 12 bytes; every 32-bit lane gets the bytes b1 b0 b2 b1 of its group, from
  // which two multiplications move the four six-bit values into the four bytes.
  const __m256i spread = _mm256_setr_epi8(QV_TWICE(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10));
  // Per range of values the amount added to make the digit, indexed as below.
  const __m256i offsets = _mm256_setr_epi8(QV_TWICE('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                                    '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62,
                                                    '/' - 63, 'A', 0, 0));
  size_t done = 0;
  for (; len - done >= 28; done += 24, out += 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 12));
    __m256i groups = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
    groups = _mm256_shuffle_epi8(groups, spread);
    const __m256i first = _mm256_mulhi_epu16(_mm256_and_si256(groups, _mm256_set1_epi32(0x0FC0FC00)),
                                             _mm256_set1_epi32(0x04000040));
    const __m256i second = _mm256_mullo_epi16(_mm256_and_si256(groups, _mm256_set1_epi32(0x003F03F0)),
                                               _mm256_set1_epi32(0x01000010));
    const __m256i values = _mm256_or_si256(first, second);
    // 0-25 -> 13, 26-51 -> 0, 52-61 -> 1-10, 62 -> 11, 63 -> 12.
    __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
    const __m256i capital = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), values);
    range = _mm256_or_si256(range, _mm256_and_si256(capital, _mm256_set1_epi8(13)));
    const __m256i digits = _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), digits);
  }
  return done;
}

__attribute__((target("avx2"))) size_t DecodeAvx2(const uint8_t* in, size_t len, uint8_t* out, size_t cap,
                                                  size_t& written) {
  // A byte is a digit when the bits of its low nibble's row and its high nibble's row share
  // nothing; then the amount its high nibble (or '/', which shares a row with '+') names takes
  // it to its value.
  const __m256i lowRows = _mm256_setr_epi8(
      QV_TWICE(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A));
  const __m256i highRows = _mm256_setr_epi8(
      QV_TWICE(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10));
  const __m256i shifts = _mm256_setr_epi8(QV_TWICE(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0));
  const __m256i nibble = _mm256_set1_epi8(0x2F);
  // Within each 32-bit lane the three bytes of the group, high byte first, then the halves'
  // twelve bytes side by side.
  const __m256i gather = _mm256_setr_epi8(QV_TWICE(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1));
  const __m256i halves = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7);
  size_t read = 0;
  size_t made = 0;
  for (; len - read >= 32 && cap - made >= 24; read += 32, made += 24) {
    const __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + read));
    const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(text, 4), nibble);
    const __m256i low = _mm256_shuffle_epi8(lowRows, _mm256_and_si256(text, nibble));
    const __m256i high = _mm256_shuffle_epi8(highRows, highNibbles);
    if (!_mm256_testz_si256(low, high)) break;
    const __m256i slash = _mm256_cmpeq_epi8(text, nibble);
    const __m256i values =
        _mm256_add_epi8(text, _mm256_shuffle_epi8(shifts, _mm256_add_epi8(slash, highNibbles)));
    const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
    const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
    const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, gather), halves);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + made), _mm256_castsi256_si128(bytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + made + 16), _mm256_extracti128_si256(bytes, 1));
  }
  written = made;
  return read;
}

#undef QV_TWICE

}  // namespace

size_t Encode(const uint8_t* in, size_t len, char* out) { return HaveAvx2() ? EncodeAvx2(in, len, out) : 0; }

size_t Decode(const uint8_t* in, size_t len, uint8_t* out, size_t cap, size_t& written) {
  written = 0;
  return HaveAvx2() ? DecodeAvx2(in, len, out, cap, written) : 0;
}

#else

size_t Encode(const uint8_t*, size_t, char*) { return 0; }

size_t Decode(const uint8_t*, size_t, uint8_t*, size_t, size_t& written) {
  written = 0;
  return 0;
}

#endif

}  // namespace base64blocks
