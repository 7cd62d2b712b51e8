#include "util/lzw.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <stdexcept>

#include "core/exception.h"

namespace {

constexpr uint32_t kEndOfStream = 256;
constexpr uint32_t kBumpCode = 257;
constexpr uint32_t kFlushCode = 258;
constexpr int32_t kFirstCode = 259;
constexpr int32_t kFirstWidth = 9;
constexpr int32_t kFirstBumpCode = 511;
constexpr int32_t kMaxWidth = 15;
// The greatest code of 15 bits: Compress starts the dictionary again before passing it.
constexpr int32_t kMaxCode = 32767;
constexpr size_t kCodeCount = 32768;
// Strings made per start of the dictionary before Compress flushes it.
constexpr size_t kMaxStrings = 32509;
// Full size of the decode stack; an input holds fewer codes than that.
constexpr size_t kStackSize = 35023;
constexpr uint8_t kFirstMask = 0x80;
// TStringBuffer counts its length in 32 bits.
constexpr size_t kMaxOutput = INT32_MAX;

[[noreturn]] void Malformed() { throw TException(std::string()); }

}  // namespace

// One heap block holds this header and the tables behind it, sized for the input at
// construction. Compressing: hash slot i holds (key << 16) | code for the string key =
// (parent << 8 | character) + 1, or 0 when free; there are at least twice as many slots as the
// strings a start can make, so a linear probe stays short. Expanding: code c > 258 stands for
// the string of prefix[c] followed by suffix[c]; an input of n bytes holds fewer than
// 259 + 8n/9 codes, and no string is longer than the number of codes. The block comes from
// calloc, so the hash starts empty and untouched memory costs nothing.
struct TLzw::Tables {
  uint64_t* hash;
  uint32_t hashShift;  // 64 - log2(number of slots)
  uint32_t hashSlots;
  uint16_t* prefix;
  uint8_t* suffix;
  uint32_t codeLimit;  // codes from here on cannot come from an input of this length
  uint8_t* stack;
  uint32_t stackSize;
};

TBitFile::TBitFile(const std::string& input)
    : input_(input), length_(input.size()), output_(5120, 3072), pending_(256, '\0') {}

TBitFile::~TBitFile() = default;

void TBitFile::MakeRoom(size_t count) {
  if (pendingCount_ + count > kPendingSize) FlushPending();
  if (pendingCount_ + count > pending_.size()) {
    pending_.resize(std::max(std::min(kPendingSize, 2 * pending_.size()), pendingCount_ + count));
  }
}

void TBitFile::FlushPending() {
  if (pendingCount_ == 0) return;
  if (static_cast<size_t>(output_.GetLength()) + pendingCount_ > kMaxOutput) {
    throw std::length_error("TLzw output exceeds 2 GB");
  }
  // Shrinking and regrowing within the capacity allocates nothing.
  const size_t size = pending_.size();
  pending_.resize(pendingCount_);
  output_.Append(pending_);
  pending_.resize(size);
  pendingCount_ = 0;
}

std::string TBitFile::GetOutput() {
  FlushPending();
  return output_.ToString();
}

void TBitFile::Rewind() {
  position_ = 0;
  output_.Clear();
  pendingCount_ = 0;
  mask_ = kFirstMask;
  rack_ = 0;
}

TLzw::TLzw(int32_t mode, const std::string& input)
    : codeWidth_(kFirstWidth),
      nextCode_(kFirstCode),
      nextBumpCode_(kFirstBumpCode),
      bitFile_(input),
      mode_(mode) {
  const size_t length = input.size();
  const size_t hashSlots =
      mode == 2 ? 0 : std::bit_ceil(std::max<size_t>(2 * std::min(length, kMaxStrings) + 2, 64));
  const size_t codeLimit =
      mode == 1 ? 0 : std::min(kCodeCount, 260 + std::min(length, 2 * kCodeCount) * 8 / 9);
  const size_t stackSize = std::min(codeLimit, kStackSize);
  const size_t hashAt = (sizeof(Tables) + 7) & ~size_t{7};
  const size_t prefixAt = hashAt + hashSlots * sizeof(uint64_t);
  const size_t suffixAt = prefixAt + codeLimit * sizeof(uint16_t);
  const size_t stackAt = suffixAt + codeLimit;
  auto* block = static_cast<uint8_t*>(std::calloc(1, stackAt + stackSize));
  if (!block) throw std::bad_alloc();
  tables_.reset(reinterpret_cast<Tables*>(block));
  Tables& t = *tables_;
  t.hash = reinterpret_cast<uint64_t*>(block + hashAt);
  t.hashSlots = static_cast<uint32_t>(hashSlots);
  t.hashShift = hashSlots ? static_cast<uint32_t>(64 - std::countr_zero(hashSlots)) : 0;
  t.prefix = reinterpret_cast<uint16_t*>(block + prefixAt);
  t.suffix = block + suffixAt;
  t.codeLimit = static_cast<uint32_t>(codeLimit);
  t.stack = block + stackAt;
  t.stackSize = static_cast<uint32_t>(stackSize);
}

TLzw::~TLzw() = default;

void TLzw::InitDict() {
  if (hashInUse_) std::memset(tables_->hash, 0, tables_->hashSlots * sizeof(uint64_t));
  hashInUse_ = false;
  codeWidth_ = kFirstWidth;
  nextCode_ = kFirstCode;
  nextBumpCode_ = kFirstBumpCode;
}

inline uint32_t TLzw::find_child_node(uint32_t parent, uint32_t character) const {
  const uint64_t key = ((parent << 8) | character) + 1;
  const uint64_t* hash = tables_->hash;
  const uint32_t last = tables_->hashSlots - 1;
  // Fibonacci hashing: the top bits of the product.
  uint32_t slot = static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> tables_->hashShift);
  while (hash[slot] != 0 && (hash[slot] >> 16) != key) slot = (slot + 1) & last;
  return slot;
}

// Every code on the chain is a byte or an entry made since the last start, and an entry's
// prefix is always a smaller code, so the chain ends within the stack.
inline uint32_t TLzw::decode_string(uint32_t count, uint32_t code) {
  const uint16_t* prefix = tables_->prefix;
  const uint8_t* suffix = tables_->suffix;
  // The stack grows down from its end, so the string lies in reading order above the top.
  uint8_t* const end = tables_->stack + tables_->stackSize;
  uint8_t* top = end - count;
  while (code > 255) {
    *--top = suffix[code];
    code = prefix[code];
  }
  *--top = static_cast<uint8_t>(code);
  return static_cast<uint32_t>(end - top);
}

// The rack holds the bits already placed in the current byte at its top; the code's bits
// follow them. Whole bytes go out, the rest stays in the rack.
inline void TLzw::OutputBits(uint32_t code, int32_t count) {
  TBitFile& file = bitFile_;
  const int32_t used = std::countl_zero(file.mask_);
  const int32_t total = used + count;  // count is 1 to 24, so at most 31
  const uint32_t bits =
      (static_cast<uint32_t>(file.rack_) >> (8 - used) << count) | (code & ((1u << count) - 1));
  // Left-aligned in 32 bits; at most three whole bytes.
  const uint32_t aligned = bits << (32 - total);
  if (file.pendingCount_ + 3 > file.pending_.size()) file.MakeRoom(3);
  char* out = file.pending_.data() + file.pendingCount_;
  out[0] = static_cast<char>(aligned >> 24);
  out[1] = static_cast<char>(aligned >> 16);
  out[2] = static_cast<char>(aligned >> 8);
  const int32_t whole = total >> 3;
  file.pendingCount_ += static_cast<size_t>(whole);
  const int32_t rest = total & 7;
  file.rack_ = static_cast<int32_t>((aligned >> (24 - 8 * whole)) & 0xFF);
  file.mask_ = static_cast<uint8_t>(kFirstMask >> rest);
}

inline uint32_t TLzw::InputBits(int32_t count) {
  TBitFile& file = bitFile_;
  const auto* input = reinterpret_cast<const uint8_t*>(file.input_.data());
  // Absolute index of the next bit: when the mask is not 0x80, the rack holds the byte before
  // the read position and the next bit is in it.
  const size_t bit =
      file.mask_ == kFirstMask ? file.position_ * 8 : (file.position_ - 1) * 8 + std::countl_zero(file.mask_);
  const size_t byte = bit >> 3;
  if (count <= 17 && byte + 3 <= file.length_) {
    // The code lies within these three bytes.
    const uint32_t window =
        (uint32_t{input[byte]} << 16) | (uint32_t{input[byte + 1]} << 8) | input[byte + 2];
    const uint32_t offset = static_cast<uint32_t>(bit & 7);
    const uint32_t code = (window >> (24 - offset - static_cast<uint32_t>(count))) & ((1u << count) - 1);
    const size_t end = bit + static_cast<size_t>(count);
    file.position_ = (end + 7) >> 3;
    file.rack_ = input[file.position_ - 1];
    file.mask_ = static_cast<uint8_t>(kFirstMask >> (end & 7));
    return code;
  }
  // Near the end of the input: bit by bit, reading a byte whenever the mask starts over.
  uint32_t code = 0;
  for (int32_t i = count - 1; i >= 0; --i) {
    if (file.mask_ == kFirstMask) {
      const int32_t next = file.ReadByte();
      if (next < 0) Malformed();
      file.rack_ = next;
    }
    if (file.rack_ & file.mask_) code |= 1u << i;
    file.mask_ >>= 1;
    if (file.mask_ == 0) file.mask_ = kFirstMask;
  }
  return code;
}

void TLzw::Restart() {
  if (used_) {
    bitFile_.Rewind();
    InitDict();
  }
  used_ = true;
}

std::string TLzw::Compress() {
  if (mode_ == 2) return std::string();
  Restart();
  uint64_t* hash = tables_->hash;
  int32_t first = bitFile_.ReadByte();
  uint32_t stringCode = first < 0 ? kEndOfStream : static_cast<uint32_t>(first);
  for (int32_t c = bitFile_.ReadByte(); c >= 0; c = bitFile_.ReadByte()) {
    const uint32_t character = static_cast<uint32_t>(c);
    const uint32_t slot = find_child_node(stringCode, character);
    if (hash[slot] != 0) {
      stringCode = static_cast<uint32_t>(hash[slot] & 0xFFFF);
      continue;
    }
    hash[slot] = ((((uint64_t{stringCode} << 8) | character) + 1) << 16) | static_cast<uint32_t>(nextCode_++);
    hashInUse_ = true;
    OutputBits(stringCode, codeWidth_);
    stringCode = character;
    if (nextCode_ > kMaxCode) {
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
  if (bitFile_.mask_ != kFirstMask) bitFile_.WriteByte(bitFile_.rack_);
  return bitFile_.GetOutput();
}

std::string TLzw::Expand() {
  if (mode_ == 1) return std::string();
  Restart();
  uint16_t* prefix = tables_->prefix;
  uint8_t* suffix = tables_->suffix;
  uint8_t* const stackEnd = tables_->stack + tables_->stackSize;
  const uint32_t codeLimit = tables_->codeLimit;
  try {
    // One pass of the outer loop per dictionary start.
    for (;;) {
      InitDict();
      uint32_t oldCode = InputBits(codeWidth_);
      if (oldCode == kEndOfStream) return bitFile_.GetOutput();
      if (oldCode > 255) Malformed();
      uint8_t character = static_cast<uint8_t>(oldCode);
      bitFile_.WriteByte(character);
      for (;;) {
        const uint32_t newCode = InputBits(codeWidth_);
        if (newCode == kEndOfStream) return bitFile_.GetOutput();
        if (newCode == kFlushCode) break;
        if (newCode == kBumpCode) {
          if (++codeWidth_ > kMaxWidth) Malformed();
          continue;
        }
        // A code is a byte, an entry of this start or the entry about to be made, and that
        // entry must be one that the input can hold (at most 32767): this keeps
        // decode_string inside the tables and the stack.
        const uint32_t next = static_cast<uint32_t>(nextCode_);
        if (newCode > next || next >= codeLimit) Malformed();
        uint32_t count = 0;
        if (newCode == next) {
          stackEnd[-1] = character;
          count = decode_string(1, oldCode);
        } else {
          count = decode_string(0, newCode);
        }
        character = stackEnd[-static_cast<ptrdiff_t>(count)];
        std::memcpy(bitFile_.ExtendOutput(count), stackEnd - count, count);
        prefix[next] = static_cast<uint16_t>(oldCode);
        suffix[next] = character;
        ++nextCode_;
        oldCode = newCode;
      }
    }
  } catch (const TException&) {
    return std::string();
  } catch (const std::length_error&) {
    return std::string();
  }
}
