/*
 * Hands out malloc'd buffers that end in a NUL, recording each pointer with its kind and, for
 * arrays of texts, their count, under one mutex. A pointer is freed only when the record holds it
 * with the same kind and shape, and its entry is removed first, so a second return of it finds
 * nothing.
 */
#include "outside/standin/handout.h"

#include <cstdlib>
#include <cstring>

namespace standin {

namespace {

char* Allocate(size_t size) {
  auto* p = static_cast<char*>(std::malloc(size + 1));
  // The extra byte holds the NUL; Blank's other bytes are left for the caller to fill.
  if (p != nullptr) p[size] = '\0';
  return p;
}

void FreeTexts(char** texts, size_t count) {
  for (size_t i = 0; i < count; ++i) std::free(texts[i]);
  std::free(texts);
}

}  // namespace

bool HandOut::Record(void* p, std::string_view kind, int texts) {
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed insertion returns false so that the caller frees the memory and hands out null
    // instead.
    out_.emplace(p, Out{std::string(kind), texts});
  } catch (...) {
    return false;
  }
  return true;
}

char* HandOut::Bytes(std::string_view bytes, std::string_view kind) {
  char* p = Blank(bytes.size(), kind);
  if (p != nullptr && !bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  return p;
}

char* HandOut::Blank(size_t size, std::string_view kind) {
  char* p = Allocate(size);
  if (p == nullptr) return nullptr;
  if (!Record(p, kind, -1)) {
    std::free(p);
    return nullptr;
  }
  return p;
}

char** HandOut::Texts(const std::vector<std::string>& texts, std::string_view kind) {
  // The extra null slot ends the array after its last text.
  auto** array = static_cast<char**>(std::calloc(texts.size() + 1, sizeof(char*)));
  if (array == nullptr) return nullptr;
  for (size_t i = 0; i < texts.size(); ++i) {
    array[i] = Allocate(texts[i].size());
    if (array[i] == nullptr) {
      FreeTexts(array, i);
      return nullptr;
    }
    std::memcpy(array[i], texts[i].data(), texts[i].size());
  }
  if (!Record(array, kind, static_cast<int>(texts.size()))) {
    FreeTexts(array, texts.size());
    return nullptr;
  }
  return array;
}

HandOut::Return HandOut::TakeBack(void* buffer, std::string_view kind) {
  if (buffer == nullptr) return Return::kNull;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = out_.find(buffer);
    if (it == out_.end()) return Return::kUnknown;
    // A recorded text count of 0 or more marks an array, which only TakeBackTexts takes back.
    if (it->second.texts >= 0 || it->second.kind != kind) return Return::kOtherKind;
    out_.erase(it);
  }
  std::free(buffer);
  return Return::kTaken;
}

HandOut::Return HandOut::TakeBackTexts(char** texts, int count, std::string_view kind, bool& countMatches) {
  countMatches = true;
  if (texts == nullptr) return Return::kNull;
  int handed = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = out_.find(texts);
    if (it == out_.end()) return Return::kUnknown;
    if (it->second.texts < 0 || it->second.kind != kind) return Return::kOtherKind;
    handed = it->second.texts;
    out_.erase(it);
  }
  countMatches = handed == count;
  // Freed by the count recorded, not the caller's, so a wrong count neither leaks texts nor frees
  // past the end.
  FreeTexts(texts, static_cast<size_t>(handed));
  return Return::kTaken;
}

int64_t HandOut::Outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int64_t>(out_.size());
}

}  // namespace standin
