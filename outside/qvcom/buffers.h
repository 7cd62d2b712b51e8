// The buffers the bank hands out, until they are given back.
//
// Every reply leaves the library in a buffer of its own (a NUL after the bytes, also when the
// length travels beside it); the caller gives it back through ordinal 5, and an array of server
// files through ordinal 28. The registry counts what is out, so tests can show that nothing is
// left behind, and frees only what it handed out: a pointer it does not know is left alone.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvcom {

class BufferRegistry {
 public:
  BufferRegistry() = default;
  BufferRegistry(const BufferRegistry&) = delete;
  BufferRegistry& operator=(const BufferRegistry&) = delete;

  // A new buffer holding the bytes and a NUL.
  char* Hand(std::string_view bytes);
  // A new array of texts, each its own NUL-terminated buffer.
  char** HandArray(const std::vector<std::string>& texts);

  // What giving a pointer back found.
  enum class Release { Freed, Null, Unknown, WrongKind };
  // Gives back a buffer of Hand (ordinal 5).
  Release Give(void* buffer);
  // Gives back an array of HandArray with its count (ordinal 28); a count that differs from the
  // array's is reported but the whole array is freed.
  Release GiveArray(char** array, int count, bool& countMatches);

  // Buffers and arrays handed out and not given back.
  size_t Outstanding() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_map<void*, int> out_;  // pointer -> -1 for a buffer, else the array's count
};

}  // namespace qvcom
