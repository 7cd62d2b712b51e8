// Round trips of the list, map and record-list readers of the current edition, which write
// line breaks as tokens and turn them back.
#include "fuzz/stlutil_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return stlutilfuzz::Run(data, size);
}
