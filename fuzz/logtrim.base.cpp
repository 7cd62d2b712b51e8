// The log's cut over arbitrary log contents: the first two bytes give the size limit (small, so
// that cuts happen), the third a run of zeros in units of 512 bytes that the file begins with (a
// hole, so that small inputs make logs far over the limit, past how far back the cut looks), the
// rest is the file after it. Only a file over the limit is cut, and one is cut whenever a CR LF
// at or after half the limit has something after it, or when its last line reaches back further
// than the cut looks for it. What is written back is a part of the old file that begins right
// after such a CR LF and is not empty: the first one after which no more than half the limit is
// left, or, when there is none, the last one (the last line alone); or nothing, when the last
// line's start lies beyond the reach.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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
  if (size < 3) return 0;
  const uint32_t maxSize = data[0] | (uint32_t{data[1]} << 8);
  const size_t hole = size_t{data[2]} << 9;
  const std::string_view after(reinterpret_cast<const char*>(data + 3), size - 3);
  const int fd = open(LogPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(hole)) != 0 ||
      pwrite(fd, after.data(), after.size(), static_cast<off_t>(hole)) !=
          static_cast<ssize_t>(after.size())) {
    __builtin_trap();
  }
  close(fd);
  const std::string old = std::string(hole, '\0').append(after);

  const size_t half = maxSize / 2;
  // Where the tail that fits begins, and how far before it the last line's start is looked for.
  const size_t fit = old.size() >= half + 2 ? old.size() - half - 2 : 0;
  const size_t tail = std::max(half, fit);
  const size_t reach = std::max<size_t>(half, logfile::kLastLineReach);
  const size_t earliest = std::max(half, tail > reach ? tail - reach : 0);
  const size_t firstFitting = old.find("\r\n", tail);
  const bool fits = firstFitting != std::string::npos && firstFitting + 2 < old.size();
  // The last CR LF whose CR lies in [earliest, tail) (something follows it: tail is at least two
  // bytes before the end).
  size_t last = tail > earliest ? old.rfind("\r\n", tail - 1) : std::string::npos;
  if (last != std::string::npos && last < earliest) last = std::string::npos;
  const bool over = old.size() > maxSize;
  const bool anew = over && !fits && last == std::string::npos && earliest > half;
  const bool cuttable = over && (fits || last != std::string::npos || anew);

  const bool cut = TrimLogFile(LogPath(), maxSize);
  std::string now;
  if (!platform::ReadWholeFile(LogPath(), now)) __builtin_trap();
  if (cut != cuttable) __builtin_trap();
  if (!cut) {
    if (now != old) __builtin_trap();
    return 0;
  }
  if (anew) {
    if (!now.empty()) __builtin_trap();
    return 0;
  }
  if (now.empty() || now.size() + 2 > old.size()) __builtin_trap();
  const size_t kept = old.size() - now.size();
  if (std::string_view(old).substr(kept) != now) __builtin_trap();
  if (old.compare(kept - 2, 2, "\r\n") != 0 || kept - 2 < half) __builtin_trap();
  if (kept - 2 != (fits ? firstFitting : last)) __builtin_trap();
  if (!fits) {
    // Nothing fits: the last line alone, no CR LF inside it.
    const size_t inside = now.find("\r\n");
    if (inside != std::string::npos && inside + 2 != now.size()) __builtin_trap();
  }
  return 0;
}
