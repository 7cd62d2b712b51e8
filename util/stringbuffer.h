// TStringBuffer: append-only text builder made of a chain of fixed-size blocks.
//
// Appends never move what is stored: a full block stays where it is and the next block of
// the step size is chained to it, so the text is copied once, by ToString. The block that
// fills up gets its successor at once, so the tail block is never full after an operation.
// Blocks are not cleared when made (only appended bytes are ever read), a run of bytes goes in
// with one copy per block it reaches, and ToString makes its string at the final size and fills
// it from the blocks. QVBase holds the subset outside the QV_EDITION_V1 blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "edition/export.h"
#include "text/textbuilder.h"

class QV_V1_API TStringBuffer {
 public:
  // Sizes below 1 count as 1.
  TStringBuffer(int32_t initialSize, int32_t step);
  ~TStringBuffer();
  TStringBuffer(const TStringBuffer&) = delete;
  TStringBuffer& operator=(const TStringBuffer&) = delete;

  // Starts an empty chain of one block of initialSize bytes.
  void Init(int32_t initialSize, int32_t step);
  // Frees every block; only Init (or destruction) may follow.
  void Release();
  // Release, then Init with the remembered sizes.
  void Clear();

  // Appends fail with std::length_error, storing nothing, when the text would grow past
  // 2147483647 bytes (the length is a signed 32-bit count).
  void Append(char c);
  void Append(const std::string& text);
  TStringBuffer& operator<<(char c);
  TStringBuffer& operator<<(const std::string& text);
  void operator+=(const std::string& text);
#if QV_EDITION_V1
  // Decimal text of the value.
  TStringBuffer& operator<<(long value);
  // The value truncated toward zero to its low 32 bits, as a decimal integer (12.75 gives
  // "12"); NaN and infinities give "0".
  TStringBuffer& operator<<(double value);
  // The other buffer's text as it was before the call (appending a buffer to itself doubles it).
  TStringBuffer& operator<<(TStringBuffer& other);
  void operator+=(const char& c);
#endif

  int32_t GetLength() const;
  // The whole text; the buffer stays as it is. Allocation failure throws std::bad_alloc.
  std::string ToString() const;

 private:
  // A block and its bytes are one allocation: data points just past the record.
  struct Block;
  struct FreeBlock {
    inline void operator()(Block* block) const;
  };
  using BlockPtr = std::unique_ptr<Block, FreeBlock>;
  struct Block {
    BlockPtr next;
    char* data = nullptr;
  };
  // A block of size bytes, not cleared.
  inline static BlockPtr MakeBlock(int32_t size);

  // The length: the full blocks before the tail and what the tail holds (0 once released).
  int32_t StoredLength() const {
    return tail_ == nullptr ? 0 : before_ + static_cast<int32_t>(write_ - tail_->data);
  }
  // The longest run that Put copies in line.
  static constexpr size_t kShortRun = 32;
  // Appends a short run that fits below limit_ in line (the operators are in this header so
  // that a caller's loop holds them), or hands the run to AppendBytes.
  TStringBuffer& Put(const char* bytes, size_t count) {
    char* const at = write_;
    if (count <= kShortRun && count < static_cast<size_t>(limit_ - at)) {
      textbuild::CopyBytes(at, bytes, count);
      write_ = at + count;
      return *this;
    }
    AppendBytes(bytes, count);
    return *this;
  }
  void AppendBytes(const char* bytes, size_t count);
  void OpenNextBlock();
  // Makes block the tail, of the given size, with write_ at its start and limit_ set.
  inline void StartTail(Block* block, int32_t size);

  BlockPtr head_;
  Block* tail_ = nullptr;
  char* write_ = nullptr;
  // The end of the room that a short run may take in one copy: a run shorter than
  // limit_ - write_ leaves the tail block not full and the length within 32 bits.
  char* limit_ = nullptr;
  int32_t before_ = 0;  // bytes in the full blocks before the tail
  int32_t tailSize_ = 0;
  int32_t initialSize_ = 0;
  int32_t step_ = 0;
};

inline TStringBuffer& TStringBuffer::operator<<(char c) {
  char* const at = write_;
  if (limit_ - at > 1) {
    *at = c;
    write_ = at + 1;
    return *this;
  }
  AppendBytes(&c, 1);
  return *this;
}

inline TStringBuffer& TStringBuffer::operator<<(const std::string& text) { return Put(text.data(), text.size()); }

inline void TStringBuffer::operator+=(const std::string& text) { Put(text.data(), text.size()); }

inline void TStringBuffer::FreeBlock::operator()(Block* block) const {
  block->~Block();
  ::operator delete(block);
}
