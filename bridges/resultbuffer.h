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

// The buffers the outside libraries' entry points are given, of the sizes each library's ordinal
// table states (outside/<library>/ordinals.h).
//
// QVCom: the error buffer of every entry point but InitCom and InitThreadGlobalData, which take
// the short one; the answer of NeedRenewCert.
using QVComError = Buffer<256>;
using QVComShortError = Buffer<128>;
using QVComAnswer = Buffer<256>;
// QVCrypt, which writes at most 127 bytes and a NUL into either: the error buffer, and the short
// one that the card's PIN checks and QVBase's thread binding pass.
using QVCryptError = Buffer<256>;
using QVCryptShortError = Buffer<128>;
// The shared store (tessera): the error buffer of every entry point.
using StoreError = Buffer<256>;

}  // namespace outsidebuffers
