/*
 * Fills a buffer from getrandom, calling it again while a call returns fewer bytes than asked or
 * is interrupted; any other failure sets the last error.
 */
#include "platform/random.h"

#include <sys/random.h>

#include <cerrno>

#include "platform/lasterror.h"

namespace platform {

bool FillRandom(void* buffer, size_t size) {
  auto* out = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const ssize_t got = getrandom(out, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return FailErrno("cannot read the system's random source", {}, errno);
    }
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

}  // namespace platform
