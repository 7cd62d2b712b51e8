/*
 * Copies bytes into malloc'd buffers with a trailing NUL and records each one under one mutex.
 * Answers go in a set; replies go in a map to their module's name. Giving a buffer back frees it
 * only while it is still recorded in the matching table.
 */
#include "outside/tessera/buffers.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace tessera {

namespace {

char* Copy(std::string_view bytes) {
  // One byte more for the NUL, so an empty view still gets a one-byte buffer.
  char* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (buffer == nullptr) throw std::bad_alloc();
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  buffer[bytes.size()] = '\0';
  return buffer;
}

}  // namespace

Buffers& Buffers::Instance() {
  static Buffers buffers;
  return buffers;
}

char* Buffers::HandOut(std::string_view bytes) {
  // Frees the copy if the insert throws; the caller gets it only once it is recorded.
  std::unique_ptr<char, decltype(&std::free)> buffer(Copy(bytes), &std::free);
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.insert(buffer.get());
  return buffer.release();
}

void Buffers::GiveBack(void* buffer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unrecorded or already returned pointer stops here unfreed; free runs outside the lock.
    if (answers_.erase(buffer) == 0) return;
  }
  std::free(buffer);
}

char* Buffers::HandOutReply(std::string_view text, std::string module) {
  std::unique_ptr<char, decltype(&std::free)> reply(Copy(text), &std::free);
  std::lock_guard<std::mutex> lock(mutex_);
  replies_.emplace(reply.get(), std::move(module));
  return reply.release();
}

void Buffers::GiveBackReply(std::string_view module, void* reply) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = replies_.find(reply);
    if (it == replies_.end() || it->second != module) return;
    replies_.erase(it);
  }
  std::free(reply);
}

int64_t Buffers::Outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int64_t>(answers_.size() + replies_.size());
}

}  // namespace tessera
