/*
 * Implements RC4: the constructor runs the key schedule, and Apply continues from the saved i_ and
 * j_, so successive calls form one stream.
 */
#include "outside/qvcrypt/rc4.h"

#include <utility>

namespace qvcrypt {

Rc4::Rc4(std::string_view key) {
  for (size_t k = 0; k < s_.size(); ++k) s_[k] = static_cast<uint8_t>(k);
  // An empty key keeps the identity permutation and avoids a modulo by zero.
  if (key.empty()) return;
  uint8_t j = 0;
  for (size_t k = 0; k < s_.size(); ++k) {
    j = static_cast<uint8_t>(j + s_[k] + static_cast<uint8_t>(key[k % key.size()]));
    std::swap(s_[k], s_[j]);
  }
}

void Rc4::Apply(const uint8_t* in, uint8_t* out, size_t n) {
  uint8_t i = i_;
  uint8_t j = j_;
  for (size_t k = 0; k < n; ++k) {
    i = static_cast<uint8_t>(i + 1);
    j = static_cast<uint8_t>(j + s_[i]);
    std::swap(s_[i], s_[j]);
    out[k] = in[k] ^ s_[static_cast<uint8_t>(s_[i] + s_[j])];
  }
  i_ = i;
  j_ = j;
}

}  // namespace qvcrypt
