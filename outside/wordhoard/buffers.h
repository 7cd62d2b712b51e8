// The buffers the library hands out: each is allocated here, remembered until FreeBuffer gives
// it back, and counted, so that tests can see a caller that keeps one. Safe for any thread.
#pragma once

#include <mutex>
#include <string_view>
#include <unordered_set>

namespace wordhoard {

class BufferRegistry {
 public:
  // A buffer of size bytes followed by a NUL, to be filled by the caller; null when memory runs
  // out.
  char* Allocate(size_t size);
  // A copy of bytes followed by a NUL; null when memory runs out.
  char* HandOut(std::string_view bytes);
  // Frees a buffer handed out here; ignores null and pointers it did not hand out.
  void Release(void* p);
  int Outstanding() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_set<void*> live_;
};

}  // namespace wordhoard
