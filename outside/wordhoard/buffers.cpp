/*
 * Hands out heap buffers that end in a NUL and records each in a mutex-guarded set until it is
 * released, so Outstanding counts those not yet given back.
 */
#include "outside/wordhoard/buffers.h"

#include <cstdlib>
#include <cstring>

namespace wordhoard {

char* BufferRegistry::HandOut(std::string_view bytes) {
  char* p = Allocate(bytes.size());
  if (p != nullptr && !bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
  return p;
}

char* BufferRegistry::Allocate(size_t size) {
  auto* p = static_cast<char*>(std::malloc(size + 1));
  if (p == nullptr) return nullptr;
  p[size] = '\0';
  try {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.insert(p);
  } catch (...) {
    std::free(p);
    return nullptr;
  }
  return p;
}

void BufferRegistry::Release(void* p) {
  if (p == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Only a pointer still in the set is freed, so a second release of the same buffer does nothing.
  if (live_.erase(p) == 1) std::free(p);
}

int BufferRegistry::Outstanding() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(live_.size());
}

}  // namespace wordhoard
