/*
 * Copies reply bytes into malloc'd buffers and arrays of them, records each pointer with its kind
 * in a locked map, and frees on give-back only a pointer it recorded, of the kind asked for. A
 * buffer is stored as -1 and an array as its count of texts. That lets Give and GiveArray refuse
 * each other's pointers, and lets GiveArray free every text whatever count the caller passes.
 */
#include "outside/qvcom/buffers.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace qvcom {

namespace {

// The mark of a single buffer; an array stores its count, so even an empty array (count 0) differs
// from it.
constexpr int kBuffer = -1;

char* CopyOut(std::string_view bytes) {
  char* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (buffer == nullptr) throw std::bad_alloc();
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return buffer;
}

}  // namespace

char* BufferRegistry::Hand(std::string_view bytes) {
  char* buffer = CopyOut(bytes);
  std::lock_guard lock(mutex_);
  out_.emplace(buffer, kBuffer);
  return buffer;
}

char** BufferRegistry::HandArray(const std::vector<std::string>& texts) {
  // The extra zeroed slot ends the array with a null pointer: two texts take three slots, the last
  // null.
  char** array = static_cast<char**>(std::calloc(texts.size() + 1, sizeof(char*)));
  if (array == nullptr) throw std::bad_alloc();
  for (size_t i = 0; i < texts.size(); ++i) array[i] = CopyOut(texts[i]);
  std::lock_guard lock(mutex_);
  out_.emplace(array, static_cast<int>(texts.size()));
  return array;
}

BufferRegistry::Release BufferRegistry::Give(void* buffer) {
  if (buffer == nullptr) return Release::Null;
  std::lock_guard lock(mutex_);
  auto it = out_.find(buffer);
  if (it == out_.end()) return Release::Unknown;
  if (it->second != kBuffer) return Release::WrongKind;
  out_.erase(it);
  std::free(buffer);
  return Release::Freed;
}

BufferRegistry::Release BufferRegistry::GiveArray(char** array, int count, bool& countMatches) {
  countMatches = true;
  if (array == nullptr) return Release::Null;
  std::lock_guard lock(mutex_);
  auto it = out_.find(array);
  if (it == out_.end()) return Release::Unknown;
  if (it->second == kBuffer) return Release::WrongKind;
  countMatches = it->second == count;
  // Frees the recorded count, not the caller's: a 2-text array given back with count 3 frees 2
  // texts and reports a mismatch.
  for (int i = 0; i < it->second; ++i) std::free(array[i]);
  std::free(array);
  out_.erase(it);
  return Release::Freed;
}

size_t BufferRegistry::Outstanding() const {
  std::lock_guard lock(mutex_);
  return out_.size();
}

}  // namespace qvcom
