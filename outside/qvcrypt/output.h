// How the entry points hand results to their callers without writing past what they were given.
//
// Caller-owned buffers are not announced by size: each entry point knows the size its caller
// allocates and writes at most that many bytes, never reporting a longer length. Error texts
// are cut to 127 bytes and a NUL, which fits every caller's error buffer. Library-owned
// buffers are counted until they come back through ordinal 4.
#pragma once

#include <cstddef>
#include <string_view>

#include "outside/standin/handout.h"

namespace qvcrypt {

inline constexpr size_t kMaxErrorText = 127;

// Sizes of the callers' buffers, by ordinal.
inline constexpr size_t kCardNumberOut = 128;  // 9
inline constexpr size_t kCertFieldOut = 512;   // 10
inline constexpr size_t kCertBuffer = 2048;    // 13, 18
inline constexpr size_t kKeyDataOut = 1024;    // 14
inline constexpr size_t kDigestOut = 128;      // 20, 22, 23

// Writes at most 127 bytes of the text and a NUL into err (nothing when err is null).
void WriteError(char* err, std::string_view text);

// Copies bytes into out and sets *len, when both are given and the bytes fit in capacity
// (a NUL follows when there is room). Otherwise *len (when given) becomes 0 and the result
// is false. Under an injected length outside the buffer, nothing is written and *len becomes
// capacity + 1.
bool PutBytes(void* out, int* len, size_t capacity, std::string_view bytes);

// The library's buffers handed out, NUL-terminated (a null buffer when memory runs out), taken
// back through ordinal 4 (null and unknown pointers are left alone).
standin::HandOut& HandedOut();

}  // namespace qvcrypt
