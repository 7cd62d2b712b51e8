// Fuzz target: what the language library reads of its callers' texts: a message request with
// its parameters placed into a text, and the GB/Big5 conversions, which must keep the length
// and write nothing past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "outside/wordhoard/gbbig5.h"
#include "outside/wordhoard/messagetext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const wordhoard::GbBig5Converter converter({{"发", "發", true}, {"发", "髮", false}});
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  wordhoard::MessageRequest request;
  if (wordhoard::ParseMessageRequest(text, request)) {
    if (request.code.size() != 7) std::abort();
    const std::string placed = wordhoard::PlaceParameters("%1 and %2, %% %9%", request.parameters);
    if (request.parameters.empty() && placed != " and , % %") std::abort();
  }

  // Exactly size bytes, so that a write past the end is caught.
  const std::unique_ptr<char[]> big5(new char[size]);
  const std::unique_ptr<char[]> gbk(new char[size]);
  converter.GbToBig5(text, big5.get());
  converter.Big5ToGb(std::string_view(big5.get(), size), gbk.get());
  converter.Big5ToGb(text, gbk.get());
  return 0;
}
