// Round trips of the list, map, record-list and table readers of the earlier edition.
#include "fuzz/stlutil_roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return stlutilfuzz::Run(data, size);
}
