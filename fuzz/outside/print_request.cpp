// The print module's request reader on arbitrary bytes: it answers the empty text or one of its
// two refusals, and a request it takes, read and written again as a record text, it takes again.
#include <cstdint>
#include <string>

#include "core/qviniplus.h"
#include "outside/print/printjob.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string request(reinterpret_cast<const char*>(data), size);
  const std::string refusal = print::RefusalOf(request);
  if (refusal != "" && refusal != "print request without section CONFIG" &&
      refusal != "print request without section RECORDS") {
    __builtin_trap();
  }
  if (!refusal.empty()) return 0;
  QVIniPlus sections;
  sections.Parse(request);
  if (!print::RefusalOf(sections.ToString()).empty()) __builtin_trap();
  return 0;
}
