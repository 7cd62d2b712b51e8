// Base64 decoding of arbitrary text into areas of every capacity, and the round trip.
// Areas and inputs are sized exactly, so a write or read past them stops the run.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int32_t cap = data[0];
  const std::vector<char> text(data + 1, data + size);  // exact size, no terminator
  const int32_t length = static_cast<int32_t>(text.size());

  std::vector<unsigned char> area(static_cast<size_t>(cap));
  const int32_t cut = Base64::base64_Decoding(text.data(), length, area.data(), cap);
  if (cut < 0 || cut > cap) __builtin_trap();

  const std::string decoded = Base64::Decode(std::string(text.begin(), text.end()));
  // An area with room for every group gives the whole result; a smaller one a prefix of it
  // (unless the whole text is malformed, which a cut reading may not reach).
  const std::string got(reinterpret_cast<const char*>(area.data()), static_cast<size_t>(cut));
  if (cap >= length / 4 * 3 + 3 && got != decoded) __builtin_trap();
  if (!decoded.empty() && decoded.compare(0, got.size(), got) != 0) __builtin_trap();

  const std::string encoded = Base64::Encode(decoded);
  if (Base64::Decode(encoded) != decoded) __builtin_trap();

  std::vector<char> out(static_cast<size_t>(cap));
  const int32_t written = Base64::base64_Encoding(reinterpret_cast<const unsigned char*>(decoded.data()),
                                                  static_cast<int32_t>(decoded.size()), out.data(), cap);
  if (written != 0 && std::string(out.data(), static_cast<size_t>(written)) != encoded) __builtin_trap();
  if (written == 0 && !decoded.empty() && encoded.size() <= static_cast<size_t>(cap)) __builtin_trap();
  return 0;
}
