// Bytes written as hex pairs, for tests that pin the bytes of a text.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

// Lower-case hex pairs separated by blanks ("c7 eb").
std::string Hex(std::string_view bytes);
// Lower-case hex pairs packed together ("c7eb"), as digests and ciphers are written.
std::string PackedHex(std::string_view bytes);

}  // namespace testsupport
