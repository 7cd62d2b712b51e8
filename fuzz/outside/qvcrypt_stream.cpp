// Fuzz target: the QVCrypt stand-in's encrypted-file reader over any bytes, under the key the
// seed files were written with, for both key kinds; whatever opens must seal and open again
// to the same content.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "outside/qvcrypt/streamfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  for (auto kind : {qvcrypt::KeyKind::kStream, qvcrypt::KeyKind::kCaller}) {
    std::string content;
    std::string error;
    if (!qvcrypt::OpenFile(file, "fuzz key", kind, content, error)) {
      if (error.empty() || error.size() > 127) std::abort();
      continue;
    }
    std::string sealed;
    std::string again;
    if (!qvcrypt::SealFile(content, "fuzz key", kind, sealed) ||
        !qvcrypt::OpenFile(sealed, "fuzz key", kind, again, error) || again != content) {
      std::abort();
    }
  }
  return 0;
}
