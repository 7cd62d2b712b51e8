// The operators of TStringBuffer that only QVBaseV1 holds.
#include <cmath>

#include "util/stringbuffer.h"
#include "util/strutil.h"

TStringBuffer& TStringBuffer::operator<<(long value) {
  Append(std::to_string(value));
  return *this;
}

TStringBuffer& TStringBuffer::operator<<(double value) {
  int32_t low = 0;
  if (std::isfinite(value)) {
    // Low 32 bits of the integer part, as a two's-complement value.
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    low = static_cast<int32_t>(static_cast<uint32_t>(wrapped));
  }
  Append(StrUtil::ToString(low));
  return *this;
}

TStringBuffer& TStringBuffer::operator<<(TStringBuffer& other) {
  Append(other.ToString());
  return *this;
}

void TStringBuffer::operator+=(const char& c) { Append(c); }
