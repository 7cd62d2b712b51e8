// The log's cut over arbitrary log contents: the first two bytes give the size limit (small, so
// that cuts happen), the third a run of zeros in units of 512 bytes that the file begins with (a
// hole, so that small inputs make logs far over the limit, past how far back the cut looks), the
// rest is the file after it. Only a file over the limit is cut. Where the cut after the first
// CR LF at or after half the limit keeps no more than the limit, it is that cut, and no cut when
// that CR LF has nothing after it or there is none. Otherwise the cut keeps the lines after the
// first CR LF from which no more than the limit is left, or, when no line fits, the lines after
// the first CR LF within the reach before them; when there is none there either and the middle
// of the limit lies beyond the reach, nothing. Whatever is written back is the old file's end
// after a CR LF, or nothing.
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
  const size_t npos = std::string::npos;
  // The first CR LF at or after from whose CR lies before until, or npos.
  auto lineEnd = [&old](size_t from, size_t until) {
    const size_t at = old.find("\r\n", from);
    return at < until ? at : npos;
  };
  const bool over = old.size() > maxSize;
  // Where the rule says the kept part begins (expected), or that nothing is cut (npos).
  size_t expected = npos;
  const size_t middle = lineEnd(half, old.size() - 2);
  if (!over) {
    expected = npos;
  } else if (middle != npos && old.size() - middle - 2 <= maxSize) {
    expected = middle + 2;  // the plain cut
  } else if (old.size() - half > size_t{maxSize} + 2) {
    // Far over: the newest lines that fit, else the first line end within the reach before them.
    const size_t fits = old.size() - maxSize - 2;
    const size_t reach = std::max<size_t>(half, logfile::kCutReach);
    const size_t earlier = std::max(half, fits > reach ? fits - reach : 0);
    const size_t fitting = lineEnd(fits, old.size() - 2);
    const size_t reached = lineEnd(earlier, fits);
    if (fitting != npos) {
      expected = fitting + 2;
    } else if (reached != npos) {
      expected = reached + 2;
    } else if (earlier > half) {
      expected = old.size();
    }
  }
  const bool cuttable = expected != npos;

  const bool cut = TrimLogFile(LogPath(), maxSize);
  std::string now;
  if (!platform::ReadWholeFile(LogPath(), now)) __builtin_trap();
  if (cut != cuttable) __builtin_trap();
  if (!cut) {
    if (now != old) __builtin_trap();
    return 0;
  }
  if (old.size() - now.size() != expected || std::string_view(old).substr(expected) != now) __builtin_trap();
  if (!now.empty() && old.compare(expected - 2, 2, "\r\n") != 0) __builtin_trap();
  return 0;
}
