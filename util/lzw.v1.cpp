#include "util/lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr uint32_t kEndOfStream = 256;
constexpr uint32_t kBumpCode = 257;
constexpr uint32_t kFlushCode = 258;
constexpr uint32_t kFirstCode = 259;
constexpr uint32_t kFirstWidth = 9;
constexpr uint32_t kFirstBumpCode = 511;
constexpr uint32_t kMaxWidth = 15;
// The greatest code of 15 bits: Compress starts the dictionary again before passing it.
constexpr uint32_t kMaxCode = 32767;
constexpr size_t kCodeCount = 32768;
// Strings made per start of the dictionary before Compress flushes it.
constexpr size_t kMaxStrings = 32509;
// The output is one string of at most 2147483647 bytes, as TStringBuffer's texts are.
constexpr size_t kMaxOutput = textbuild::TextBuilder::kMaxLength;
// The multiplier of the hash: 2^64 divided by the golden ratio.
constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;
// Spare bytes that Expand keeps after the end of its output, so that a short string is copied
// as one 16-byte move.
constexpr size_t kSlack = 16;
// The dictionary's entries: kTableBanks pages of 256.
constexpr int64_t kEntryCount = int64_t{TLzw::kTableBanks} * 256;

// The steps' refusals of what lies outside the dictionary or the decode stack.
constexpr char kNoEntry[] = "TLzw: no such dictionary entry";
constexpr char kTableFull[] = "TLzw: no free slot in the dictionary";
constexpr char kStackFull[] = "TLzw: the decode stack is full";

// The most bytes Compress writes for an input of length bytes: a code for each byte and one
// for the empty input, the six bump codes and the flush code of every start of the
// dictionary, and the end code, each of at most 15 bits.
size_t CompressedBound(size_t length) {
  const size_t starts = length / kMaxStrings + 1;
  const size_t codes = length + 2 + 7 * starts;
  return codes * kMaxWidth / 8 + 2;
}

void StoreBigEndian32(char* to, uint32_t value) {
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
  std::memcpy(to, &value, sizeof value);
}

uint64_t LoadBigEndian64(const uint8_t* from) {
  uint64_t value = 0;
  std::memcpy(&value, from, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return value;
}

// The room Expand makes before it starts: eight times the input, which few streams pass, at most
// 256 MB (a larger output grows as it is written). Room that is never written costs no memory.
size_t ExpectedOutput(size_t inputLength) {
  constexpr size_t kLargestFirstRoom = size_t{256} << 20;
  return std::min(inputLength, kLargestFirstRoom / 8) * 8 + kSlack;
}

// Reads codes most significant bit first: the accumulator holds the next bits of the input
// at its low end and is refilled with whole bytes.
class CodeReader {
 public:
  explicit CodeReader(const std::string& input)
      : in_(reinterpret_cast<const uint8_t*>(input.data())), end_(in_ + input.size()) {}

  // The next code of width (9 to 15) bits; false when the input ends first.
  bool Read(uint32_t width, uint32_t& code) {
    if (bits_ < width) {
      Refill();
      if (bits_ < width) return false;
    }
    bits_ -= width;
    code = static_cast<uint32_t>(acc_ >> bits_) & ((1u << width) - 1);
    return true;
  }

 private:
  void Refill() {
    if (end_ - in_ >= 8) {
      // As many whole bytes as fit beside the bits still held (at least six).
      const uint32_t take = (63 - bits_) / 8 * 8;
      acc_ = (acc_ << take) | (LoadBigEndian64(in_) >> (64 - take));
      in_ += take / 8;
      bits_ += take;
      return;
    }
    while (bits_ <= 56 && in_ != end_) {
      acc_ = (acc_ << 8) | *in_++;
      bits_ += 8;
    }
  }

  const uint8_t* in_;
  const uint8_t* end_;
  uint64_t acc_ = 0;
  uint32_t bits_ = 0;
};

// Reads the codes of a compressed form and hands those that stand for strings to sink:
// sink.First(byte) for the first code after each start of the dictionary, then
// sink.Code(code, next) for each later one, where next is the code of the entry that the code
// completes and code is a byte, an entry of this start or next itself. False when the input is
// no stream that Compress writes, ends before the end code, or the sink refuses a code.
template <class Sink>
bool ReadCodes(const std::string& input, uint32_t codeLimit, Sink& sink) {
  CodeReader reader(input);
  uint32_t code = 0;
  // One pass of the outer loop per start of the dictionary.
  for (;;) {
    uint32_t width = kFirstWidth;
    uint32_t next = kFirstCode;
    if (!reader.Read(width, code)) return false;
    if (code == kEndOfStream) return true;
    if (code > 255) return false;
    if (!sink.First(code)) return false;
    for (;;) {
      if (!reader.Read(width, code)) return false;
      if (code == kEndOfStream) return true;
      if (code == kFlushCode) break;
      if (code == kBumpCode) {
        if (++width > kMaxWidth) return false;
        continue;
      }
      // The entry a code completes must be one that the input can hold (at most 32767): this
      // keeps every code inside the tables.
      if (code > next || next >= codeLimit) return false;
      if (!sink.Code(code, next)) return false;
      ++next;
    }
  }
}

// Expand's sink: every string is copied from the place where the output already holds it.
// Entry c is the start[c]-th byte of the output and the length[c] - 1 bytes after it: the
// previous code's string and the first byte of the string that followed. A code whose string
// would take the output past 2 GB is refused.
class WriteOutput {
 public:
  WriteOutput(TBitFile& file, uint32_t* start, uint16_t* length)
      : file_(file), start_(start), length_(length) {
    Reload(file_.MakeRoom(kSlack));
  }

  bool First(uint32_t byte) {
    if (Position() >= kMaxOutput) return false;
    Room(1);
    lastStart_ = Position();
    last_ = 1;
    *at_++ = static_cast<char>(byte);
    return true;
  }
  bool Code(uint32_t code, uint32_t next) {
    const uint32_t size = code < 256 ? 1 : code == next ? last_ + 1 : length_[code];
    if (size > kMaxOutput - Position()) return false;
    if (code < 256) {
      Room(1);
      *at_ = static_cast<char>(code);
      Made(next, 1);
    } else if (code == next) {
      // The previous string and its own first byte: that string ends where this one starts.
      Room(size);
      CopyBack(at_, base_ + lastStart_, last_);
      at_[last_] = base_[lastStart_];
      Made(next, size);
    } else {
      Room(size);
      CopyBack(at_, base_ + start_[code], size);
      Made(next, size);
    }
    return true;
  }

  char* End() const { return at_; }

 private:
  // Copies count bytes from an earlier part of the output, which ends before to; a short
  // string as one 16-byte move, whose bytes past count are written over later.
  static void CopyBack(char* to, const char* from, size_t count) {
    if (count > 16) {
      std::memcpy(to, from, count);
      return;
    }
    char chunk[16];
    std::memcpy(chunk, from, sizeof chunk);
    std::memcpy(to, chunk, sizeof chunk);
  }

  uint32_t Position() const { return static_cast<uint32_t>(at_ - base_); }

  // Room for count bytes and the slack.
  void Room(size_t count) {
    if (static_cast<size_t>(end_ - at_) >= count + kSlack) return;
    file_.FlushPending(at_);
    Reload(file_.MakeRoom(count + kSlack));
  }
  void Reload(char* at) {
    at_ = at;
    end_ = file_.OutputEnd();
    base_ = file_.OutputStart();
  }

  // The string of size bytes just written at the write position completes entry next.
  void Made(uint32_t next, uint32_t size) {
    start_[next] = lastStart_;
    length_[next] = static_cast<uint16_t>(last_ + 1);
    lastStart_ = Position();
    last_ = size;
    at_ += size;
  }

  TBitFile& file_;
  uint32_t* start_;
  uint16_t* length_;
  char* base_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
  uint32_t lastStart_ = 0;  // where the previous code's string starts
  uint32_t last_ = 0;       // and its length
};

}  // namespace

// One heap block holds this header and the tables behind it, sized for the input at
// construction. Compressing: slot i of the hash holds the code of a string, or 0 when free, and
// key[code] the string it stands for, (parent << 8 | character) + 1, which a look-up compares.
// There are at least four times as many slots as the strings a start can make, so that a
// linear probe seldom goes past the first slot, and slots of two bytes keep the two tables
// together small enough for the processor's nearer caches. Expanding: start and length place
// the string of each entry in the output; an input of n bytes holds fewer than 259 + 8n/9
// codes. The block comes from calloc, so the hash starts empty and untouched memory costs
// nothing.
struct TLzw::Tables {
  uint16_t* hash;
  uint32_t* key;
  uint32_t hashShift;  // 64 - log2(number of slots)
  uint32_t hashSlots;
  uint32_t* start;
  uint16_t* length;
  uint32_t codeLimit;  // codes from here on cannot come from an input of this length
};

TBitFile::TBitFile(std::string input) : input_(std::move(input)), output_(0) {}

TBitFile::~TBitFile() = default;

char* TBitFile::MakeRoom(size_t count) { return output_.Room(count); }

void TBitFile::FlushPending(char* end) {
  if (static_cast<size_t>(end - output_.Data()) > kMaxOutput)
    throw std::length_error("TLzw output exceeds 2 GB");
  output_.Written(end);
}

std::string TBitFile::GetOutput() { return output_.Finish(); }

void TBitFile::Rewind() {
  output_.Reset(0);
  readPosition_ = 0;
  mask = 0x80;
  rack = 0;
}

int32_t TBitFile::ReadByte() {
  if (readPosition_ >= input_.size()) return -1;
  return static_cast<unsigned char>(input_[readPosition_++]);
}

TLzw::TLzw(int32_t mode, std::string input) : bitFile_(std::move(input)), mode_(mode) {
  const size_t length = bitFile_.Input().size();
  const size_t hashSlots =
      mode == 2 ? 0 : std::bit_ceil(std::max<size_t>(4 * std::min(length, kMaxStrings) + 4, 64));
  const size_t codeLimit =
      mode == 1 ? 0 : std::min(kCodeCount, 260 + std::min(length, 2 * kCodeCount) * 8 / 9);
  const size_t keys = mode == 2 ? 0 : std::min(kCodeCount, kFirstCode + std::min(length, kMaxStrings));
  const size_t keyAt = (sizeof(Tables) + 7) & ~size_t{7};
  const size_t hashAt = keyAt + keys * sizeof(uint32_t);
  const size_t startAt = (hashAt + hashSlots * sizeof(uint16_t) + 7) & ~size_t{7};
  const size_t lengthAt = startAt + codeLimit * sizeof(uint32_t);
  auto* block = static_cast<uint8_t*>(std::calloc(1, lengthAt + codeLimit * sizeof(uint16_t)));
  if (!block) throw std::bad_alloc();
  tables_.reset(reinterpret_cast<Tables*>(block));
  Tables& t = *tables_;
  t.key = reinterpret_cast<uint32_t*>(block + keyAt);
  t.hash = reinterpret_cast<uint16_t*>(block + hashAt);
  t.hashSlots = static_cast<uint32_t>(hashSlots);
  t.hashShift = hashSlots ? static_cast<uint32_t>(64 - std::countr_zero(hashSlots)) : 0;
  t.start = reinterpret_cast<uint32_t*>(block + startAt);
  t.length = reinterpret_cast<uint16_t*>(block + lengthAt);
  t.codeLimit = static_cast<uint32_t>(codeLimit);
}

TLzw::~TLzw() = default;

void TLzw::ClearHash() {
  if (hashInUse_) std::memset(tables_->hash, 0, tables_->hashSlots * sizeof(uint16_t));
  hashInUse_ = false;
}

void TLzw::Restart() {
  bitFile_.Rewind();
  ClearHash();
  dictionary_.reset();
  decodeStack_.reset();
  codeWidth_ = kFirstWidth;
  nextCode_ = kFirstCode;
  nextBumpCode_ = kFirstBumpCode;
  stepsUsed_ = false;
  owed_ = Owed::kNothing;
}

// The state the steps would have left is made by doing the same with the steps, from the start;
// the output they make was handed over already and is dropped.
void TLzw::Step() {
  if (owed_ != Owed::kNothing) {
    const Owed owed = owed_;
    Restart();
    stepsUsed_ = true;
    (void)(owed == Owed::kCompress ? CompressBySteps() : ExpandBySteps());
    (void)bitFile_.GetOutput();
  }
  stepsUsed_ = true;
}

TLzw::DictEntry* TLzw::Dictionary() {
  if (!dictionary_) {
    dictionary_ = std::make_unique<DictEntry[]>(kEntryCount);
    for (int64_t i = 0; i < kEntryCount; ++i) dictionary_[i] = DictEntry{-1, 0, 0};
  }
  return dictionary_.get();
}

char* TLzw::DecodeStack() {
  if (!decodeStack_) decodeStack_ = std::make_unique<char[]>(kTableSize);
  return decodeStack_.get();
}

TLzw::DictEntry& TLzw::Entry(int64_t i) {
  if (i < 0 || i >= kEntryCount) throw TException(kNoEntry);
  return Dictionary()[(i >> 8) * 256 + (i & 0xFF)];
}

// A dictionary that is not made yet is one whose every entry is free.
void TLzw::InitDict() {
  Step();
  if (dictionary_) {
    for (int32_t i = 0; i < kTableSize; ++i) dictionary_[i].codeValue = -1;
  }
  codeWidth_ = kFirstWidth;
  nextCode_ = kFirstCode;
  nextBumpCode_ = kFirstBumpCode;
}

TLzw::DictEntry& TLzw::DICT(int32_t i) {
  Step();
  return Entry(i);
}

uint32_t TLzw::find_child_node(int32_t parentCode, int32_t character) {
  Step();
  int64_t index = (int64_t{character} * 128) ^ parentCode;
  if (index < 0 || index >= kTableSize) throw TException(kNoEntry);
  const int64_t offset = index == 0 ? 1 : kTableSize - index;
  DictEntry* const dictionary = Dictionary();
  // 35023 is prime, so the probe visits every slot once.
  for (int32_t probe = 0; probe < kTableSize; ++probe) {
    const DictEntry& entry = dictionary[index];
    if (entry.codeValue == -1) return static_cast<uint32_t>(index);
    if (entry.parentCode == parentCode && entry.character == static_cast<char>(character)) {
      return static_cast<uint32_t>(index);
    }
    index -= offset;
    if (index < 0) index += kTableSize;
  }
  throw TException(kTableFull);
}

uint32_t TLzw::decode_string(uint32_t count, uint32_t code) {
  Step();
  char* const stack = DecodeStack();
  for (;;) {
    if (count >= static_cast<uint32_t>(kTableSize)) throw TException(kStackFull);
    if (code <= 255) break;
    const DictEntry& entry = Entry(code);
    stack[count++] = entry.character;
    code = static_cast<uint32_t>(entry.parentCode);
  }
  stack[count] = static_cast<char>(code);
  return count + 1;
}

void TLzw::OutputBits(uint32_t code, int32_t count) {
  Step();
  for (int32_t bit = count - 1; bit >= 0; --bit) {
    if (bit < 32 && ((code >> bit) & 1) != 0) bitFile_.rack |= bitFile_.mask;
    bitFile_.mask >>= 1;
    if (bitFile_.mask == 0) {
      bitFile_.WriteByte(static_cast<uint8_t>(bitFile_.rack));
      bitFile_.rack = 0;
      bitFile_.mask = 0x80;
    }
  }
}

uint32_t TLzw::InputBits(int32_t count) {
  Step();
  uint32_t value = 0;
  for (int32_t bit = count - 1; bit >= 0; --bit) {
    if (bitFile_.mask == 0x80) {
      const int32_t byte = bitFile_.ReadByte();
      if (byte < 0) throw TException(std::string());
      bitFile_.rack = byte;
    }
    if (bit < 32 && (bitFile_.rack & bitFile_.mask) != 0) value |= uint32_t{1} << bit;
    bitFile_.mask >>= 1;
    if (bitFile_.mask == 0) bitFile_.mask = 0x80;
  }
  return value;
}

std::string TLzw::CompressBySteps() {
  int32_t c = bitFile_.ReadByte();
  uint32_t stringCode = c < 0 ? kEndOfStream : static_cast<uint32_t>(c);
  while ((c = bitFile_.ReadByte()) >= 0) {
    DictEntry& entry = DICT(static_cast<int32_t>(find_child_node(static_cast<int32_t>(stringCode), c)));
    if (entry.codeValue != -1) {
      stringCode = static_cast<uint32_t>(entry.codeValue);
      continue;
    }
    entry.codeValue = nextCode_++;
    entry.parentCode = static_cast<int32_t>(stringCode);
    entry.character = static_cast<char>(c);
    OutputBits(stringCode, codeWidth_);
    stringCode = static_cast<uint32_t>(c);
    if (nextCode_ > static_cast<int32_t>(kMaxCode)) {
      OutputBits(kFlushCode, codeWidth_);
      InitDict();
    } else if (nextCode_ > nextBumpCode_) {
      OutputBits(kBumpCode, codeWidth_);
      ++codeWidth_;
      nextBumpCode_ = nextBumpCode_ * 2 + 1;
    }
  }
  OutputBits(stringCode, codeWidth_);
  OutputBits(kEndOfStream, codeWidth_);
  if (bitFile_.mask != 0x80) bitFile_.WriteByte(static_cast<uint8_t>(bitFile_.rack));
  return bitFile_.GetOutput();
}

std::string TLzw::Refused() {
  (void)bitFile_.GetOutput();
  return std::string();
}

// Refuses what Expand's own loop refuses, at the same code: a first code after a start that is
// no byte, a width above 15 bits, a code above the next code, an entry past 32767, an output
// past 2 GB. The end of the input is InputBits' TException.
std::string TLzw::ExpandBySteps() {
  char* const stack = DecodeStack();
  try {
    for (;;) {
      InitDict();
      uint32_t old = InputBits(codeWidth_);
      if (old == kEndOfStream) return bitFile_.GetOutput();
      if (old > 255 || bitFile_.OutputLength() >= kMaxOutput) return Refused();
      bitFile_.WriteByte(static_cast<uint8_t>(old));
      char character = static_cast<char>(old);
      for (;;) {
        const uint32_t code = InputBits(codeWidth_);
        if (code == kEndOfStream) return bitFile_.GetOutput();
        if (code == kFlushCode) break;
        if (code == kBumpCode) {
          if (++codeWidth_ > static_cast<int32_t>(kMaxWidth)) return Refused();
          continue;
        }
        const auto next = static_cast<uint32_t>(nextCode_);
        if (code > next || next > kMaxCode) return Refused();
        uint32_t count = 0;
        if (code == next) {
          stack[0] = character;
          count = decode_string(1, old);
        } else {
          count = decode_string(0, code);
        }
        character = stack[count - 1];
        if (count > kMaxOutput - bitFile_.OutputLength()) return Refused();
        while (count > 0) bitFile_.WriteByte(static_cast<uint8_t>(stack[--count]));
        DictEntry& entry = DICT(nextCode_++);
        entry.parentCode = static_cast<int32_t>(old);
        entry.character = character;
        old = code;
      }
    }
  } catch (const TException&) {
    return Refused();
  }
}

// The loop keeps its whole state in local variables (the output is written through a pointer
// that could otherwise alias it): the input position, the hash, the dictionary counters and
// the bit accumulator, which takes each code at its low end and goes out four bytes at a time.
std::string TLzw::Compress() {
  if (mode_ == 2) return std::string();
  if (used_) Restart();
  used_ = true;
  if (stepsUsed_) return CompressBySteps();
  const std::string& input = bitFile_.Input();
  const auto* in = reinterpret_cast<const uint8_t*>(input.data());
  const uint8_t* const inEnd = in + input.size();
  uint16_t* const hash = tables_->hash;
  uint32_t* const keyOf = tables_->key;
  const uint32_t hashShift = tables_->hashShift;
  const uint32_t lastSlot = tables_->hashSlots - 1;

  bitFile_.ReserveOutput(std::min(CompressedBound(input.size()), kMaxOutput + 8));
  char* at = bitFile_.MakeRoom(4);
  char* end = bitFile_.OutputEnd();
  uint64_t bits = 0;
  uint32_t bitCount = 0;
  auto room = [&](size_t count) {
    if (static_cast<size_t>(end - at) >= count) return;
    bitFile_.FlushPending(at);
    at = bitFile_.MakeRoom(count);
    end = bitFile_.OutputEnd();
  };
  auto put = [&](uint32_t code, uint32_t width) {
    bits = (bits << width) | code;
    bitCount += width;
    if (bitCount < 32) return;
    bitCount -= 32;
    room(4);
    StoreBigEndian32(at, static_cast<uint32_t>(bits >> bitCount));
    at += 4;
  };

  uint32_t width = kFirstWidth;
  uint32_t next = kFirstCode;
  uint32_t bump = kFirstBumpCode;
  uint32_t stringCode = in == inEnd ? kEndOfStream : *in;
  // The hash of the current string, made from its bytes rather than from its code: the hash of
  // a string and a byte is (hash + byte + 1) * kGolden, its top bits the slot (Fibonacci
  // hashing). So the next slot never waits for the code a lookup reads, and the lookups of a
  // long match overlap; the code is only compared with the key the slot's string holds.
  uint64_t stringHash = in == inEnd ? 0 : (uint64_t{*in++} + 1) * kGolden;
  while (in != inEnd) {
    const uint32_t character = *in++;
    const uint32_t key = ((stringCode << 8) | character) + 1;
    const uint64_t longerHash = (stringHash + character + 1) * kGolden;
    uint32_t slot = static_cast<uint32_t>(longerHash >> hashShift);
    uint32_t code = 0;
    while ((code = hash[slot]) != 0 && keyOf[code] != key) slot = (slot + 1) & lastSlot;
    if (code != 0) {
      stringCode = code;
      stringHash = longerHash;
      continue;
    }
    keyOf[next] = key;
    hash[slot] = static_cast<uint16_t>(next++);
    put(stringCode, width);
    stringCode = character;
    stringHash = (uint64_t{character} + 1) * kGolden;
    if (next > kMaxCode) {
      put(kFlushCode, width);
      hashInUse_ = true;
      ClearHash();
      width = kFirstWidth;
      next = kFirstCode;
      bump = kFirstBumpCode;
    } else if (next > bump) {
      put(kBumpCode, width);
      ++width;
      bump = bump * 2 + 1;
    }
  }
  put(stringCode, width);
  put(kEndOfStream, width);
  hashInUse_ = next > kFirstCode;
  // The bits left over, the last byte filled with zero bits.
  room(4);
  while (bitCount >= 8) {
    bitCount -= 8;
    *at++ = static_cast<char>(bits >> bitCount);
  }
  if (bitCount > 0) *at++ = static_cast<char>(bits << (8 - bitCount));
  bitFile_.FlushPending(at);
  owed_ = Owed::kCompress;
  return bitFile_.GetOutput();
}

// One pass over the input, into room for the usual expansion (the output grows when a stream
// expands more); a stream that turns out not to be one Compress writes gives the empty string.
std::string TLzw::Expand() {
  if (mode_ == 1) return std::string();
  if (used_) Restart();
  used_ = true;
  if (stepsUsed_) return ExpandBySteps();
  const std::string& input = bitFile_.Input();
  Tables& t = *tables_;
  bitFile_.ReserveOutput(ExpectedOutput(input.size()));
  WriteOutput write(bitFile_, t.start, t.length);
  owed_ = Owed::kExpand;
  if (!ReadCodes(input, t.codeLimit, write)) return Refused();
  bitFile_.FlushPending(write.End());
  return bitFile_.GetOutput();
}
