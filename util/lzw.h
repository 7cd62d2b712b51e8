// TLzw: variable-width LZW over a byte string, memory to memory.
//
// Compressed form: the packed code stream alone, no header, length or checksum. Codes 0 to
// 255 are single bytes, 256 ends the stream, 257 widens the code by one bit, 258 starts the
// dictionary again, and new strings are numbered from 259. Codes are 9 bits wide after every
// start and grow to at most 15; they are packed most significant bit first and the last byte
// is filled with zero bits.
//
// An object serves the input given to its constructor: Compress or Expand work on that input
// (both when the mode allows it); calling one again gives the same result again. Their own loops
// keep the dictionary in one heap block allocated with the object and sized for its input, so no
// allocation happens per code. The input is read where the object holds it, and the result is
// written straight into the string that is returned: Compress reserves the most its input can
// need, Expand room for eight times its input (at most 256 MB; the string grows past that, and
// room never written costs no memory), in one pass over the stream. The codec's steps
// (InitDict, DICT, find_child_node, decode_string, OutputBits, InputBits) are members beside
// them, over a dictionary of the classic layout made when a step first needs it. Only QVBaseV1
// holds this unit.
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

#include "edition/exception.h"
#include "text/textbuilder.h"

// Input and output of a TLzw, and the bit buffer of its codec's steps. The fast loops of
// Compress and Expand read the input in place and write the output through a pointer, both from
// local variables, and keep their bit buffer there as well; the steps (TLzw::OutputBits and
// InputBits) read a byte at the read position, write one to the output, and keep the bits of the
// byte being written or read in the rack, the next one under the mask.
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
  // Back to the state after construction: empty output, read position 0, mask 0x80, rack 0.
  void Rewind();

  // The next input byte (0 to 255), the read position moving on; -1 at the end of the input.
  int32_t ReadByte();
  // Appends the byte to the output.
  void WriteByte(uint8_t byte) { output_.Append(static_cast<char>(byte)); }
  // The number of bytes output so far.
  size_t OutputLength() const { return output_.Length(); }

  // The bit of the rack that the next bit goes to or comes from: 0x80 at the start of a byte.
  uint8_t mask = 0x80;
  // The bits of the byte being written or read.
  int32_t rack = 0;

 private:
  std::string input_;
  size_t readPosition_ = 0;
  textbuild::TextBuilder output_;
};

class QV_V1_API TLzw {
 public:
  // One entry of the dictionary: the code it stands for (-1 while the entry is free), the code
  // of its string without the last character, and that character.
  struct DictEntry {
    int32_t codeValue;
    int32_t parentCode;
    char character;
  };
  // The dictionary has kTableBanks pages of 256 entries; its first kTableSize entries are the
  // hash table of Compress (kTableSize is prime), and the decode stack holds kTableSize
  // characters.
  static constexpr int32_t kTableSize = 35023;
  static constexpr int32_t kTableBanks = 137;

  // mode 1 allows only Compress, 2 only Expand, any other value both. The object keeps its own
  // input: a copy of a string the caller keeps, or the string itself when it is handed over
  // (std::move). The dictionary starts empty, the code width at 9, the next code at 259 and
  // the next bump code at 511.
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

  // The codec's steps over the object's state: the dictionary, the decode stack, the code width,
  // the next code and the next bump code, and the bit file's read position, output, mask and
  // rack. Compress and Expand run their own loop over tables sized for the input, with the same
  // results: the first of them continues from the state the steps left (from the input's read
  // position, after the bits already written, over the dictionary as it stands), which it then
  // does with the steps themselves; every later one starts again from the state after
  // construction. After Compress or Expand the steps find the state that the steps would have
  // left (made when a step is first called). The output Compress or Expand returns is handed
  // over: the bit file holds none afterwards. A step never reads or writes outside the
  // dictionary or the decode stack: an entry that is not there is a TException.

  // Starts the dictionary: every entry of the hash table free (code value -1; the entries past
  // it stay as they are), the code width 9, the next code 259, the next bump code 511.
  void InitDict();
  // Entry i (0 to 35071): slot i mod 256 of page i div 256.
  DictEntry& DICT(int32_t i);
  // The hash table's slot that holds the pair (parentCode, character, compared as a byte), or
  // the free slot where it belongs: from (character << 7) ^ parentCode, probing back by
  // kTableSize minus that index (1 from index 0), wrapping.
  uint32_t find_child_node(int32_t parentCode, int32_t character);
  // Pushes the characters of the code's string onto the decode stack from position count, last
  // character first (the entries' characters while the code is above 255, following their
  // parent codes, then the code itself as a byte); the new count.
  uint32_t decode_string(uint32_t count, uint32_t code);
  // Writes the count low bits of the code into the bit file, most significant first; each full
  // byte goes to the output.
  void OutputBits(uint32_t code, int32_t count);
  // Reads count bits from the bit file, most significant first, a byte of input at a time; a
  // TException with an empty text when the input ends first.
  uint32_t InputBits(int32_t count);

 private:
  struct Tables;
  struct FreeTables {
    void operator()(Tables* tables) const { std::free(tables); }
  };
  // What Compress or Expand last did with its own loop, which the steps' state still owes.
  enum class Owed : uint8_t { kNothing, kCompress, kExpand };

  // Empties the hash table of Compress's own loop, which keeps the code width, the next code and
  // the next bump code in local variables: 9, 259 and 511 after every start.
  void ClearHash();
  // Back to the state after construction.
  void Restart();
  // Called first by each step: makes the state that Compress or Expand owes.
  void Step();
  // Compress and Expand done with the steps, from the state as it is.
  std::string CompressBySteps();
  std::string ExpandBySteps();
  // The dictionary and the decode stack, made when a step first needs them.
  DictEntry* Dictionary();
  char* DecodeStack();
  // Entry i of the dictionary; TException when there is none.
  DictEntry& Entry(int64_t i);
  // Expand's answer to a stream it refuses: the empty string, the output dropped.
  std::string Refused();

  std::unique_ptr<Tables, FreeTables> tables_;
  TBitFile bitFile_;
  int32_t mode_;
  int32_t codeWidth_ = 9;
  int32_t nextCode_ = 259;
  int32_t nextBumpCode_ = 511;
  std::unique_ptr<DictEntry[]> dictionary_;
  std::unique_ptr<char[]> decodeStack_;
  bool hashInUse_ = false;
  bool used_ = false;       // Compress or Expand has run
  bool stepsUsed_ = false;  // a step has changed the state since it last started
  Owed owed_ = Owed::kNothing;
};
