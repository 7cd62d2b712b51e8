/*
 * Counts the blocks the program frees while a Watch lives, and those still holding a watched text,
 * by routing every replaced operator new and delete through malloc and free. Each delete hands its
 * block to Look before freeing it; Look does nothing unless a Watch has turned watching on.
 */
#include "tests/outside/qvsafelib/freedblocks.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace freedblocks {
namespace {

// A text shorter than four characters has no window and is never found.
constexpr size_t kRun = 4;  // characters in a row that count as the text

std::atomic<bool> watching{false};
std::atomic<int> blocks{0};
std::atomic<int> holding{0};
// Set before watching is stored with release, so a Look that loads true with acquire sees the
// vector.
std::vector<std::u16string>* watched = nullptr;  // set while watching

bool Holds(const void* block, size_t size, const std::u16string& text) {
  // Each window of four consecutive characters is searched as raw bytes; a 12-character text gives
  // nine windows, i from 0 to 8.
  for (size_t i = 0; i + kRun <= text.size(); ++i) {
    if (memmem(block, size, text.data() + i, kRun * sizeof(char16_t)) != nullptr) return true;
  }
  return false;
}

}  // namespace

void Look(const void* block, size_t size) {
  if (!watching.load(std::memory_order_acquire)) return;
  blocks.fetch_add(1, std::memory_order_relaxed);
  for (const std::u16string& text : *watched) {
    // A block is counted once, at the first watched text found in it.
    if (Holds(block, size, text)) {
      holding.fetch_add(1, std::memory_order_relaxed);
      return;
    }
  }
}

Watch::Watch(std::initializer_list<std::u16string_view> texts) {
  watched = new std::vector<std::u16string>(texts.begin(), texts.end());
  blocks = 0;
  holding = 0;
  watching.store(true, std::memory_order_release);
}

Watch::~Watch() {
  watching.store(false, std::memory_order_release);
  delete watched;
  watched = nullptr;
}

int Watch::Blocks() const { return blocks.load(); }
int Watch::Holding() const { return holding.load(); }

}  // namespace freedblocks

// Every form of new and delete over malloc and free, so that each pair matches whichever a
// library calls (a checking run-time tells the forms apart); the aligned forms stay the
// run-time's own, as a pair.
namespace {

// Zero is taken as one byte, since malloc(0) may return null, which AllocateOrThrow would report
// as bad_alloc.
void* Allocate(size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void* AllocateOrThrow(size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void GiveBack(void* block, size_t size) noexcept {
  if (block != nullptr) freedblocks::Look(block, size);
  std::free(block);
}

// Unsized deletes scan the whole usable block, which can be larger than the size first asked for.
void GiveBack(void* block) noexcept { GiveBack(block, block != nullptr ? malloc_usable_size(block) : 0); }

}  // namespace

void* operator new(size_t size) { return AllocateOrThrow(size); }
void* operator new[](size_t size) { return AllocateOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { GiveBack(block); }
void operator delete[](void* block) noexcept { GiveBack(block); }
void operator delete(void* block, size_t size) noexcept { GiveBack(block, size); }
void operator delete[](void* block, size_t size) noexcept { GiveBack(block, size); }
void operator delete(void* block, const std::nothrow_t&) noexcept { GiveBack(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { GiveBack(block); }
