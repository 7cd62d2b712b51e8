#include "util/stringbuffer.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "text/textbuilder.h"

TStringBuffer::TStringBuffer(int32_t initialSize, int32_t step) { Init(initialSize, step); }

TStringBuffer::~TStringBuffer() { Release(); }

void TStringBuffer::Init(int32_t initialSize, int32_t step) {
  Release();
  initialSize_ = std::max<int32_t>(initialSize, 1);
  step_ = std::max<int32_t>(step, 1);
  head_ = MakeBlock(initialSize_);
  StartTail(head_.get(), initialSize_);
}

void TStringBuffer::Release() {
  // Unlink block by block so that a long chain is not freed by deep recursion.
  BlockPtr block = std::move(head_);
  while (block) block = std::move(block->next);
  tail_ = nullptr;
  write_ = limit_ = nullptr;
  before_ = 0;
  tailSize_ = 0;
}

void TStringBuffer::Clear() { Init(initialSize_, step_); }

inline TStringBuffer::BlockPtr TStringBuffer::MakeBlock(int32_t size) {
  void* memory = ::operator new(sizeof(Block) + static_cast<size_t>(size));
  BlockPtr block(new (memory) Block());
  block->data = reinterpret_cast<char*>(block.get() + 1);
  return block;
}

inline void TStringBuffer::StartTail(Block* block, int32_t size) {
  tail_ = block;
  tailSize_ = size;
  write_ = block->data;
  // A run must leave a byte of the block free, and the length may reach kMaxLength.
  const size_t headroom = textbuild::TextBuilder::kMaxLength - static_cast<size_t>(before_) + 1;
  limit_ = write_ + std::min(static_cast<size_t>(size), headroom);
}

void TStringBuffer::OpenNextBlock() {
  tail_->next = MakeBlock(step_);
  before_ += tailSize_;
  StartTail(tail_->next.get(), step_);
}

void TStringBuffer::AppendBytes(const char* bytes, size_t count) {
  // The length is counted in 32 bits: a text that would pass that is refused before a byte of
  // it is stored, so the length never overflows and the buffer keeps what it held.
  if (count > textbuild::TextBuilder::kMaxLength - static_cast<size_t>(StoredLength()))
    textbuild::TextBuilder::ThrowTooLong();
  while (count > 0) {
    const size_t room = static_cast<size_t>(tail_->data + tailSize_ - write_);
    const size_t n = std::min(room, count);
    std::memcpy(write_, bytes, n);
    write_ += n;
    bytes += n;
    count -= n;
    if (n == room) OpenNextBlock();
  }
}

void TStringBuffer::Append(char c) { Put(&c, 1); }

void TStringBuffer::Append(const std::string& text) { Put(text.data(), text.size()); }

int32_t TStringBuffer::GetLength() const { return StoredLength(); }

std::string TStringBuffer::ToString() const {
  std::string result;
  if (!head_) return result;
  result.reserve(static_cast<size_t>(StoredLength()));
  for (const Block* block = head_.get(); block != nullptr; block = block->next.get()) {
    int32_t size = block == head_.get() ? initialSize_ : step_;
    if (block == tail_) size = static_cast<int32_t>(write_ - block->data);
    result.append(block->data, static_cast<size_t>(size));
  }
  return result;
}
