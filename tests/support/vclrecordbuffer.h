// Form string records written as the language library delivers them (bridges/vclrecords.h),
// for tests and fuzz targets: each field a 32-bit little-endian count, then its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

// The 4 bytes of a count, little-endian (any count, negative ones included).
inline std::string VclCount(int32_t count) {
  const auto bits = static_cast<uint32_t>(count);
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xff);
  return out;
}

inline std::string VclField(std::string_view text) {
  return VclCount(static_cast<int32_t>(text.size())) + std::string(text);
}

inline std::string VclRecord(std::string_view control, std::string_view property, std::string_view content) {
  return VclField(control) + VclField(property) + VclField(content);
}

}  // namespace testsupport
