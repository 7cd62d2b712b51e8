#include "outside/qvcrypt/output.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "outside/qvcrypt/control.h"

namespace qvcrypt {

namespace {

struct Buffers {
  std::mutex lock;
  std::unordered_set<void*> live;
};

Buffers& HandedOut() {
  static Buffers buffers;
  return buffers;
}

}  // namespace

void WriteError(char* err, std::string_view text) {
  if (err == nullptr) return;
  const size_t n = text.size() < kMaxErrorText ? text.size() : kMaxErrorText;
  std::memcpy(err, text.data(), n);
  err[n] = '\0';
}

bool PutBytes(void* out, int* len, size_t capacity, std::string_view bytes) {
  if (len == nullptr) return false;
  *len = 0;
  if (out == nullptr || bytes.size() > capacity) return false;
  if (CurrentBadReply() == BadReply::kLengthOutside) {
    *len = static_cast<int>(capacity + 1);
    return true;
  }
  std::memcpy(out, bytes.data(), bytes.size());
  if (bytes.size() < capacity) static_cast<char*>(out)[bytes.size()] = '\0';
  *len = static_cast<int>(bytes.size());
  return true;
}

char* HandOut(std::string_view bytes) {
  auto* p = static_cast<char*>(std::malloc(bytes.size() + 1));
  if (p == nullptr) return nullptr;
  if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  p[bytes.size()] = '\0';
  Buffers& buffers = HandedOut();
  std::lock_guard<std::mutex> guard(buffers.lock);
  buffers.live.insert(p);
  return p;
}

void TakeBack(void* p) {
  if (p == nullptr) return;
  Buffers& buffers = HandedOut();
  {
    std::lock_guard<std::mutex> guard(buffers.lock);
    if (buffers.live.erase(p) == 0) return;
  }
  std::free(p);
}

int OutstandingBuffers() {
  Buffers& buffers = HandedOut();
  std::lock_guard<std::mutex> guard(buffers.lock);
  return static_cast<int>(buffers.live.size());
}

}  // namespace qvcrypt
