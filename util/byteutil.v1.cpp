// The byte utilities that only QVBaseV1 holds.
#include <cstdint>
#include <string_view>

#include "edition/exception.h"
#include "platform/random.h"
#include "util/byteutil.h"

namespace {

// Fills the buffer from the operating system's random source.
void FillRandom(void* buffer, size_t size) {
  if (!platform::FillRandom(buffer, size)) throw TException("The system's random source cannot be read.");
}

constexpr std::string_view kKeyAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";

}  // namespace

std::string CheckSum(const std::string& text) {
  uint32_t sum = 0;
  for (char c : text) sum += static_cast<unsigned char>(c);
  return {static_cast<char>(sum >> 24), static_cast<char>(sum >> 16), static_cast<char>(sum >> 8),
          static_cast<char>(sum)};
}

std::string MakeRandom(int count) {
  if (count <= 0) return std::string();
  std::string result(static_cast<size_t>(count), '\0');
  FillRandom(result.data(), result.size());
  return result;
}

int MakeRandomInt(int bound) {
  const uint32_t range =
      bound == 0 ? 10u : (bound < 0 ? 0u - static_cast<uint32_t>(bound) : static_cast<uint32_t>(bound));
  // Values below the threshold would make the low results more likely; draw again.
  const uint32_t threshold = (0u - range) % range;
  uint32_t draw;
  do {
    FillRandom(&draw, sizeof draw);
  } while (draw < threshold);
  return static_cast<int>(draw % range);
}

std::string MakeRandomKey(int count, bool /*flag*/) {
  if (count <= 0) return std::string();
  constexpr unsigned kAccepted = 3 * kKeyAlphabet.size();  // 195: the largest multiple of 65 below 256
  std::string result;
  result.reserve(static_cast<size_t>(count));
  unsigned char bytes[64];
  while (result.size() < static_cast<size_t>(count)) {
    FillRandom(bytes, sizeof bytes);
    for (unsigned char byte : bytes) {
      if (byte >= kAccepted || result.size() == static_cast<size_t>(count)) continue;
      result += kKeyAlphabet[byte % kKeyAlphabet.size()];
    }
  }
  return result;
}
