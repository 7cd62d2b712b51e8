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
// dictionary and the decode stack live in one heap block allocated with the object and sized
// for its input, so no allocation happens per code. Only QVBaseV1 holds this unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/export.h"

#if !QV_EDITION_V1
#error "TLzw and TBitFile belong to QVBaseV1 only"
#endif

#include "util/stringbuffer.h"

// Input, output and bit buffer of a TLzw. Output bytes gather in a staging area (growing up to
// 64 KB) and reach the TStringBuffer in large pieces.
class QV_V1_API TBitFile {
 public:
  explicit TBitFile(const std::string& input);
  ~TBitFile();
  TBitFile(const TBitFile&) = delete;
  TBitFile& operator=(const TBitFile&) = delete;

  // The next input byte as 0 to 255, advancing; -1 at the end of the input.
  int32_t ReadByte() { return position_ < length_ ? static_cast<unsigned char>(input_[position_++]) : -1; }
  // Appends the low byte of value to the output.
  void WriteByte(int32_t value) {
    if (pendingCount_ == pending_.size()) MakeRoom(1);
    pending_[pendingCount_++] = static_cast<char>(value);
  }
  // Room for count (at most kPendingSize) more output bytes, which the caller fills.
  char* ExtendOutput(size_t count) {
    if (pendingCount_ + count > pending_.size()) MakeRoom(count);
    char* room = pending_.data() + pendingCount_;
    pendingCount_ += count;
    return room;
  }
  // The output written so far. Throws std::length_error when it would pass 2 GB.
  std::string GetOutput();
  // Back to the state after construction: reading from the start, empty output, empty bit buffer.
  void Rewind();

  static constexpr size_t kPendingSize = 65536;

 private:
  friend class TLzw;  // packs and unpacks codes straight from the input and into the staging area

  // Grows the staging area up to kPendingSize, or empties it into the output, so that count
  // more bytes fit.
  void MakeRoom(size_t count);
  void FlushPending();

  std::string input_;
  size_t position_ = 0;
  size_t length_ = 0;
  TStringBuffer output_;
  // Bit buffer: mask is the bit of rack that the next bit goes to (or comes from); 0x80 when
  // no bit of the current byte has been used.
  uint8_t mask_ = 0x80;
  int32_t rack_ = 0;
  std::string pending_;
  size_t pendingCount_ = 0;
};

class QV_V1_API TLzw {
 public:
  // mode 1 allows only Compress, 2 only Expand, any other value both. The input is copied.
  TLzw(int32_t mode, const std::string& input);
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

  // Empties the dictionary: width 9, next code 259, next bump code 511.
  void InitDict();
  // Called by Compress and Expand: a second call starts from the beginning again.
  void Restart();

  // The steps of the code loops, defined inline next to them (so not exported).
  // The hash slot that holds the string (parent, character) when compressing, or the free
  // slot where it belongs.
  inline uint32_t find_child_node(uint32_t parent, uint32_t character) const;
  // Pushes the characters of code onto the decode stack from stack position count on, last
  // character first; returns the new count.
  inline uint32_t decode_string(uint32_t count, uint32_t code);
  // Writes the low count (1 to 24) bits of code, most significant first.
  inline void OutputBits(uint32_t code, int32_t count);
  // Reads count (1 to 24) bits; throws TException when the input ends first.
  inline uint32_t InputBits(int32_t count);

  int32_t codeWidth_;
  int32_t nextCode_;
  int32_t nextBumpCode_;
  std::unique_ptr<Tables, FreeTables> tables_;
  TBitFile bitFile_;
  int32_t mode_;
  bool hashInUse_ = false;
  bool used_ = false;
};
