/*
 * Wraps one iconv descriptor opened for a pair of charsets. Convert resets its shift state and
 * runs the whole text through it, growing the output as needed.
 */
#include "outside/wordhoard/charset.h"

#include <cerrno>
#include <stdexcept>

namespace wordhoard {

Charset::Charset(const std::string& to, const std::string& from)
    : handle_(iconv_open(to.c_str(), from.c_str())) {
  if (handle_ == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv does not convert " + from + " to " + to);
  }
}

Charset::~Charset() { iconv_close(handle_); }

bool Charset::Convert(std::string_view text, std::string& out) {
  iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // start from the initial state
  out.resize(text.size() * 2 + 8);
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  size_t done = 0;
  while (true) {
    char* outPtr = out.data() + done;
    size_t outLeft = out.size() - done;
    // Once the input is used up, a call with no input flushes any closing shift sequence.
    const size_t rc = inLeft == 0 ? iconv(handle_, nullptr, nullptr, &outPtr, &outLeft)
                                  : iconv(handle_, &in, &inLeft, &outPtr, &outLeft);
    done = out.size() - outLeft;
    if (rc != static_cast<size_t>(-1)) {
      if (inLeft == 0) break;
      continue;
    }
    // Only a full output buffer is retried, after doubling it; an invalid or cut-off sequence
    // fails the conversion.
    if (errno != E2BIG) return false;
    out.resize(out.size() * 2);
  }
  out.resize(done);
  return true;
}

}  // namespace wordhoard
