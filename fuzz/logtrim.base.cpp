// The log's cut over arbitrary log contents: the first two bytes give the size limit (small, so
// that cuts happen), the rest is the file. The file written back is either the old one, or a
// part of it that begins right after the first CR LF at or after half the limit and is not
// empty, and only a file over the limit is cut.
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

  const bool cut = TrimLogFile(LogPath(), maxSize);
  std::string now;
  if (!platform::ReadWholeFile(LogPath(), now)) __builtin_trap();
  if (!cut) {
    if (now != old) __builtin_trap();
    return 0;
  }
  if (old.size() <= maxSize || now.empty() || now.size() + 2 > old.size()) __builtin_trap();
  const size_t kept = old.size() - now.size();
  if (std::string_view(old).substr(kept) != now) __builtin_trap();
  if (old.compare(kept - 2, 2, "\r\n") != 0 || kept - 2 < maxSize / 2) __builtin_trap();
  if (old.find("\r\n", maxSize / 2) != kept - 2) __builtin_trap();
  return 0;
}
