// A caller's buffer that an outside library fills (an error text, an answer): zeroed, of a fixed
// size that both sides agree on, and read without reading past its end. The wrappers of QVCrypt
// and QVCom and the login steps that call their entry points directly pass these.
#pragma once

#include <cstddef>
#include <string>

namespace outsidebuffers {

// The text of a buffer of size bytes: up to its first NUL, at most size - 1 bytes (the last
// byte is the NUL a library that fills the whole buffer leaves out).
std::string TextOf(const char* buffer, size_t size);

// A zeroed buffer of N bytes for the library to fill.
template <size_t N>
struct Buffer {
  char* data() { return bytes; }
  unsigned char* udata() { return reinterpret_cast<unsigned char*>(bytes); }
  // Up to its first NUL, at most N - 1 bytes (error texts, answers).
  std::string Text() const { return TextOf(bytes, N); }

  char bytes[N] = {};
};

}  // namespace outsidebuffers
