// Internal, not part of the API: what the wrappers of the outside libraries (the crypto wrapper
// bridges/qvcrypt*.cpp, the communication wrapper bridges/qvcom*.cpp) share about the buffers
// that cross the library boundary: the caller's buffers for the library to fill
// (bridges/resultbuffer.h), lengths checked, and buffers the library hands out copied and given
// back at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bridges/ordinalentry.h"
#include "bridges/resultbuffer.h"

namespace outsidebuffers {

// The entry point through which a library takes back the buffers it handed out.
using Release = OrdinalEntry<void(void*)>;

// One outside library, named as its wrapper's refusals name it ("QVCrypt", "QVCom").
class Library {
 public:
  explicit constexpr Library(std::string_view name) : name_(name) {}

  // The length of a text as the library takes it; TException "Data too long for <name>." when
  // it does not fit in an int.
  int Length(std::string_view text) const;
  // A length the library reported for a buffer of capacity bytes; TException "<name> reported
  // a length outside its buffer." when it is negative or beyond the buffer.
  size_t CheckedLength(int len, size_t capacity) const;
  // The first len bytes of a caller's buffer of N bytes, len as the library reported it.
  template <size_t N>
  std::string First(const Buffer<N>& buffer, int len) const {
    return std::string(buffer.bytes, CheckedLength(len, N));
  }

  // Copies the len bytes of a buffer the library handed out through a successful call and gives
  // it back through release, also when the copy is refused: TException "<name> answered
  // without its buffer." for a null buffer, the length refusal for a negative length.
  // TakeText copies the NUL-terminated text at p.
  std::string TakeBuffer(const Release& release, char* p, int len) const;
  std::string TakeText(const Release& release, char* p) const;
  // Gives back a buffer handed out with a failed call, if any.
  static void GiveBack(const Release& release, char* p);

  // The refusals, for callers that check more than these helpers do.
  [[noreturn]] void ThrowLengthOutside() const;
  [[noreturn]] void ThrowNoBuffer() const;

 private:
  std::string_view name_;
};

}  // namespace outsidebuffers
