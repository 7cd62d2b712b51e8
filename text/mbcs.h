// Character walk over the library's byte texts in a double-byte code page (GBK, Big5).
//
// The library's rule: a byte of 0x80 or above starts a double-byte character and takes the next
// byte with it, whatever the ANSI code page; every other byte is a character of its own. A lead
// byte at the very end stands alone. (The system's functions follow the ANSI code page instead:
// platform::SystemCharLength in platform/codepage.h.)
// Searches for bytes that can also be trail bytes ('\', '|', '@', letters) go through these
// helpers so that a double-byte character is never split.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace mbcs {

inline bool IsLeadByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Length in bytes of the character that starts at i (1 or 2).
inline size_t CharLength(std::string_view text, size_t i) {
  return IsLeadByte(text[i]) && i + 1 < text.size() ? 2 : 1;
}

// Position of the first occurrence of pattern at or after from, byte by byte, or npos; pattern
// must not be empty. memchr finds each candidate by the pattern's last byte and the rest is
// compared in place: of the separators' bytes the last is the rare one (the ';' of " ;", where
// spaces fill the values), and a library compare call per candidate was most of a split's
// search.
inline size_t FindBytes(std::string_view text, std::string_view pattern, size_t from) {
  const size_t size = pattern.size();
  if (from > text.size() || text.size() - from < size) return std::string_view::npos;
  const char* const data = text.data();
  const char* const end = data + text.size();
  const char lastByte = pattern[size - 1];
  for (const char* at = data + from + (size - 1); at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, lastByte, static_cast<size_t>(end - at)));
    if (at == nullptr) break;
    const char* const start = at - (size - 1);
    size_t i = 0;
    while (i + 1 < size && start[i] == pattern[i]) ++i;
    if (i + 1 == size) return static_cast<size_t>(start - data);
  }
  return std::string_view::npos;
}

// Position of the first occurrence of pattern at or after from that starts on a character
// boundary, or npos. from must itself be a character boundary. Linear in the text.
inline size_t Find(std::string_view text, std::string_view pattern, size_t from = 0) {
  size_t boundary = from;  // a character boundary at or before the next candidate
  for (size_t pos = text.find(pattern, from); pos != std::string_view::npos;
       pos = text.find(pattern, pos + 1)) {
    // A byte below 0x80 always ends a character (one of its own, or the second byte of one),
    // so only the run of bytes of 0x80 or above just before the candidate needs counting: they
    // pair up from its start, and the candidate is a boundary when the run has even length.
    size_t run = pos;
    while (run > boundary && IsLeadByte(text[run - 1])) --run;
    if ((pos - run) % 2 == 0) return pos;
    boundary = pos + 1;  // the candidate was the second byte of a character
  }
  return std::string_view::npos;
}

// Position of pattern at or after from, or npos; pattern must not be empty. A pattern whose
// first byte is below 0x40 can never start on a trail byte of GBK or Big5 and is searched byte
// by byte (the fast path for separators and line breaks); any other pattern ('\', '|', '@',
// letters, double-byte text) is searched on character boundaries.
inline size_t FindPattern(std::string_view text, std::string_view pattern, size_t from) {
  if (static_cast<unsigned char>(pattern[0]) < 0x40) return FindBytes(text, pattern, from);
  return Find(text, pattern, from);
}

// Position of the last occurrence of the single byte c that starts a character, or npos.
inline size_t FindLastChar(std::string_view text, char c) {
  size_t found = std::string_view::npos;
  for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
    if (text[i] == c) found = i;
  }
  return found;
}

}  // namespace mbcs
