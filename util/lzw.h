// TLzw: variable-width LZW over a byte string, memory to memory.
//
// Compressed form: the packed code stream alone, no header, length or checksum. Codes 0 to
// 255 are single bytes, 256 ends the stream, 257 widens the code by one bit, 258 starts the
// dictionary again, and new strings are numbered from 259. Codes are 9 bits wide after every
// start and grow to at most 15; they are packed most significant bit first and the last byte
// is filled with zero bits.
//
// An object serves the input given to its constructor: Compress or Expand work on that input
// (both when the mode allows it); calling one again gives the same result again. The
// dictionary lives in one heap block allocated with the object and sized for its input, so no
// allocation happens per code. The input is read where the object holds it, and the result is
// written straight into the string that is returned: Compress reserves the most its input can
// need, Expand room for eight times its input (at most 256 MB; the string grows past that, and
// room never written costs no memory), in one pass over the stream. Only QVBaseV1 holds this
// unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "edition/export.h"

#if !QV_EDITION_V1
#error "TLzw and TBitFile belong to QVBaseV1 only"
#endif

#include "text/textbuilder.h"

// Input and output of a TLzw. The codec's loops read the input in place and write the output
// through a pointer, both from local variables, and keep the bit buffer there as well.
class QV_V1_API TBitFile {
 public:
  explicit TBitFile(std::string input);
  ~TBitFile();
  TBitFile(const TBitFile&) = delete;
  TBitFile& operator=(const TBitFile&) = delete;

  const std::string& Input() const { return input_; }

  // Empties the output and reserves room for size bytes of it.
  void ReserveOutput(size_t size) { output_.Reset(size); }
  // Room for at least count more output bytes: the caller writes from the returned pointer up
  // to OutputEnd() and then hands the end of what it wrote to FlushPending. OutputStart() is
  // the first output byte; making room may move the output.
  char* MakeRoom(size_t count);
  char* OutputEnd() const { return output_.RoomEnd(); }
  char* OutputStart() { return output_.Data(); }
  // The bytes written up to end (from MakeRoom's pointer) are output.
  void FlushPending(char* end);
  // The output; the bit file holds none afterwards.
  std::string GetOutput();
  // Back to the state after construction: empty output.
  void Rewind();

 private:
  std::string input_;
  textbuild::TextBuilder output_;
};

class QV_V1_API TLzw {
 public:
  // mode 1 allows only Compress, 2 only Expand, any other value both. The object keeps its own
  // input: a copy of a string the caller keeps, or the string itself when it is handed over
  // (std::move).
  TLzw(int32_t mode, std::string input);
  ~TLzw();
  TLzw(const TLzw&) = delete;
  TLzw& operator=(const TLzw&) = delete;

  // The compressed form of the input; the empty string in mode 2. Fails only when memory for
  // the output runs out (std::bad_alloc, or std::length_error past 2 GB of output).
  std::string Compress();
  // The bytes that the input, a compressed form, stands for. The empty string in mode 1, when
  // the input ends before the end code, and when it is no stream that Compress writes (a code
  // above the next dictionary code, a first code after a start that is not a byte, a width
  // above 15 bits, a dictionary growing past code 32767 without a new start) or it would
  // expand past 2 GB. What follows the end code is ignored. Throws nothing but std::bad_alloc.
  std::string Expand();

 private:
  struct Tables;
  struct FreeTables {
    void operator()(Tables* tables) const { std::free(tables); }
  };

  // Empties the dictionary of Compress. The code loops keep the code width, the next code and
  // the next bump code in local variables: 9, 259 and 511 after every start.
  void InitDict();
  // Called by Compress and Expand: a second call starts from the beginning again.
  void Restart();

  std::unique_ptr<Tables, FreeTables> tables_;
  TBitFile bitFile_;
  int32_t mode_;
  bool hashInUse_ = false;
  bool used_ = false;
};
