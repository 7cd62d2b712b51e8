// TLzw on arbitrary bytes: Expand must return (the empty string for a foreign stream) without
// touching memory outside its tables, and Compress then Expand must give the bytes back. One
// object of mode 0 runs both, so a second operation on the same object is covered too. The
// codec's steps (used first, so that Expand and Compress go on with them) must give what the
// codec's own loops give: the same expansion of any input, the same compressed form.
#include <cstdint>
#include <string>

#include "util/lzw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  TLzw lzw(0, input);
  const std::string expanded = lzw.Expand();
  const std::string packed = lzw.Compress();
  if (TLzw(2, packed).Expand() != input) __builtin_trap();

  TLzw steps(0, input);
  steps.InitDict();
  if (steps.Expand() != expanded) __builtin_trap();
  TLzw stepsCompress(1, input);
  stepsCompress.InitDict();
  if (stepsCompress.Compress() != packed) __builtin_trap();
  return 0;
}
