// The log's cut over arbitrary log contents: the first two bytes give the size limit (small, so
// that cuts happen), the rest is the file. Only a file over the limit is cut, and one is cut
// whenever a CR LF at or after half the limit has something after it. What is written back is a
// part of the old file that begins right after such a CR LF and is not empty: the first one after
// which no more than half the limit is left, or, when there is none, the last one (the last line
// alone).
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "bridges/logfile.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

namespace {

const std::string& LogPath() {
  static const testsupport::TempDir folder;
  static const std::string path = folder.File("log.dat");
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint32_t maxSize = data[0] | (uint32_t{data[1]} << 8);
  const std::string old(reinterpret_cast<const char*>(data + 2), size - 2);
  std::ofstream(LogPath(), std::ios::binary | std::ios::trunc) << old;

  const size_t half = maxSize / 2;
  const size_t firstPastHalf = old.find("\r\n", half);
  const bool cuttable =
      old.size() > maxSize && firstPastHalf != std::string::npos && firstPastHalf + 2 < old.size();

  const bool cut = TrimLogFile(LogPath(), maxSize);
  std::string now;
  if (!platform::ReadWholeFile(LogPath(), now)) __builtin_trap();
  if (cut != cuttable) __builtin_trap();
  if (!cut) {
    if (now != old) __builtin_trap();
    return 0;
  }
  if (now.empty() || now.size() + 2 > old.size()) __builtin_trap();
  const size_t kept = old.size() - now.size();
  if (std::string_view(old).substr(kept) != now) __builtin_trap();
  if (old.compare(kept - 2, 2, "\r\n") != 0 || kept - 2 < half) __builtin_trap();
  // The first CR LF after which the rest fits, when one has something after it.
  const size_t fit = old.size() >= half + 2 ? old.size() - half - 2 : 0;
  const size_t firstFitting = old.find("\r\n", std::max(half, fit));
  if (firstFitting != std::string::npos && firstFitting + 2 < old.size()) {
    if (firstFitting != kept - 2) __builtin_trap();
  } else {
    // Nothing fits: the last line alone, no CR LF inside it.
    const size_t inside = now.find("\r\n");
    if (inside != std::string::npos && inside + 2 != now.size()) __builtin_trap();
  }
  return 0;
}
