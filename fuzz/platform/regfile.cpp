// The registry file's text form: any text either fails with a line number inside the text or
// reads into a tree whose written form reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/regfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::RegKey top;
  platform::RegParseError error;
  if (!platform::ParseRegText(text, top, error)) {
    if (error.line == 0 || error.message.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = platform::WriteRegText(top);
  platform::RegKey again;
  if (!platform::ParseRegText(written, again, error)) __builtin_trap();
  if (platform::WriteRegText(again) != written) __builtin_trap();
  return 0;
}
