#include "util/stringbuffer.h"

#include <algorithm>
#include <cstring>

#include "text/textbuilder.h"

TStringBuffer::TStringBuffer(int32_t initialSize, int32_t step) { Init(initialSize, step); }

TStringBuffer::~TStringBuffer() { Release(); }

void TStringBuffer::Init(int32_t initialSize, int32_t step) {
  Release();
  initialSize_ = std::max<int32_t>(initialSize, 1);
  step_ = std::max<int32_t>(step, 1);
  head_ = std::make_unique<Block>();
  head_->data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(initialSize_));
  tail_ = head_.get();
  write_ = tail_->data.get();
  count_ = 0;
  extraBlocks_ = 0;
  capacity_ = initialSize_;
}

void TStringBuffer::Release() {
  // Unlink block by block so that a long chain is not freed by deep recursion.
  std::unique_ptr<Block> block = std::move(head_);
  while (block) block = std::move(block->next);
  tail_ = nullptr;
  write_ = nullptr;
  count_ = 0;
  extraBlocks_ = 0;
  capacity_ = 0;
}

void TStringBuffer::Clear() { Init(initialSize_, step_); }

void TStringBuffer::OpenNextBlock() {
  auto block = std::make_unique<Block>();
  block->data = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(step_));
  Block* next = block.get();
  tail_->next = std::move(block);
  tail_ = next;
  write_ = next->data.get();
  count_ = 0;
  capacity_ = step_;
  ++extraBlocks_;
}

inline int32_t TStringBuffer::StoredLength() const {
  if (extraBlocks_ == 0) return count_;
  return initialSize_ + (extraBlocks_ - 1) * step_ + count_;
}

inline void TStringBuffer::Put(const char* bytes, size_t count) {
  // The common case: the run leaves room in the tail block and the length within 32 bits.
  if (count < static_cast<size_t>(capacity_ - count_) &&
      count <= textbuild::TextBuilder::kMaxLength - static_cast<size_t>(StoredLength())) {
    std::memcpy(write_, bytes, count);
    write_ += count;
    count_ += static_cast<int32_t>(count);
    return;
  }
  AppendBytes(bytes, count);
}

void TStringBuffer::AppendBytes(const char* bytes, size_t count) {
  // The length is counted in 32 bits: a text that would pass that is refused before a byte of
  // it is stored, so the length never overflows and the buffer keeps what it held.
  if (count > textbuild::TextBuilder::kMaxLength - static_cast<size_t>(StoredLength()))
    textbuild::TextBuilder::ThrowTooLong();
  while (count > 0) {
    size_t room = static_cast<size_t>(capacity_ - count_);
    size_t n = std::min(room, count);
    std::memcpy(write_, bytes, n);
    write_ += n;
    count_ += static_cast<int32_t>(n);
    bytes += n;
    count -= n;
    if (count_ == capacity_) OpenNextBlock();
  }
}

void TStringBuffer::Append(char c) { Put(&c, 1); }

void TStringBuffer::Append(const std::string& text) { Put(text.data(), text.size()); }

// The operators call Put themselves: exported members calling each other are not inlined.
TStringBuffer& TStringBuffer::operator<<(char c) {
  Put(&c, 1);
  return *this;
}

TStringBuffer& TStringBuffer::operator<<(const std::string& text) {
  Put(text.data(), text.size());
  return *this;
}

void TStringBuffer::operator+=(const std::string& text) { Put(text.data(), text.size()); }

int32_t TStringBuffer::GetLength() const { return StoredLength(); }

std::string TStringBuffer::ToString() const {
  std::string result;
  if (!head_) return result;
  result.reserve(static_cast<size_t>(StoredLength()));
  for (const Block* block = head_.get(); block != nullptr; block = block->next.get()) {
    const int32_t size = block == tail_ ? count_ : block == head_.get() ? initialSize_ : step_;
    result.append(block->data.get(), static_cast<size_t>(size));
  }
  return result;
}
