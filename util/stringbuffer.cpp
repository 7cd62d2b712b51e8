#include "util/stringbuffer.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <stdexcept>

TStringBuffer::TStringBuffer(int32_t initialSize, int32_t step) { Init(initialSize, step); }

TStringBuffer::~TStringBuffer() { Release(); }

void TStringBuffer::Init(int32_t initialSize, int32_t step) {
  Release();
  initialSize_ = std::max<int32_t>(initialSize, 1);
  step_ = std::max<int32_t>(step, 1);
  head_ = std::make_unique<Block>();
  head_->data = std::make_unique<char[]>(static_cast<size_t>(initialSize_));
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
  block->data = std::make_unique<char[]>(static_cast<size_t>(step_));
  Block* next = block.get();
  tail_->next = std::move(block);
  tail_ = next;
  write_ = next->data.get();
  count_ = 0;
  capacity_ = step_;
  ++extraBlocks_;
}

void TStringBuffer::AppendBytes(const char* bytes, size_t count) {
  // The length is counted in 32 bits: a text that would pass that is refused before a byte of
  // it is stored, so the length never overflows and the buffer keeps what it held.
  if (count > static_cast<size_t>(INT32_MAX - GetLength())) {
    throw std::length_error("TStringBuffer: text longer than 2147483647 bytes");
  }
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

void TStringBuffer::Append(char c) { AppendBytes(&c, 1); }

void TStringBuffer::Append(const std::string& text) { AppendBytes(text.data(), text.size()); }

TStringBuffer& TStringBuffer::operator<<(char c) {
  Append(c);
  return *this;
}

TStringBuffer& TStringBuffer::operator<<(const std::string& text) {
  Append(text);
  return *this;
}

void TStringBuffer::operator+=(const std::string& text) { Append(text); }

int32_t TStringBuffer::GetLength() const {
  if (extraBlocks_ == 0) return count_;
  return initialSize_ + (extraBlocks_ - 1) * step_ + count_;
}

std::string TStringBuffer::ToString() const {
  if (!head_) return std::string();
  std::string result(static_cast<size_t>(GetLength()), ' ');
  char* out = result.data();
  for (const Block* block = head_.get(); block != nullptr; block = block->next.get()) {
    size_t size = block == tail_         ? static_cast<size_t>(count_)
                  : block == head_.get() ? static_cast<size_t>(initialSize_)
                                         : static_cast<size_t>(step_);
    std::memcpy(out, block->data.get(), size);
    out += size;
  }
  return result;
}
