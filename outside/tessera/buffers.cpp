#include "outside/tessera/buffers.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace tessera {

namespace {

char* Copy(std::string_view bytes) {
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
  char* buffer = Copy(bytes);
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.insert(buffer);
  return buffer;
}

void Buffers::GiveBack(void* buffer) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (answers_.erase(buffer) == 0) return;
  }
  std::free(buffer);
}

char* Buffers::HandOutReply(std::string_view text, std::string module) {
  char* reply = Copy(text);
  std::lock_guard<std::mutex> lock(mutex_);
  replies_.emplace(reply, std::move(module));
  return reply;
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
