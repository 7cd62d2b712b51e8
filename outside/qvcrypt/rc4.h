// RC4, the stream cipher of the configuration values (ordinal 17). Written here because
// OpenSSL 3 keeps RC4 only in its legacy provider. Checked against the published test
// vectors (RFC 6229) in the tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvcrypt {

class Rc4 {
 public:
  // The key schedule of a key of 1 to 256 bytes (longer keys: bytes past 256 take no part).
  explicit Rc4(std::string_view key);
  // XORs the next n bytes of the key stream into in, writing out (in and out may be the same).
  void Apply(const uint8_t* in, uint8_t* out, size_t n);

 private:
  std::array<uint8_t, 256> s_;
  uint8_t i_ = 0;
  uint8_t j_ = 0;
};

}  // namespace qvcrypt
