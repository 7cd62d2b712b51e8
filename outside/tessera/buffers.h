// The buffers the store hands out: the answers of reads, given back through entry point 3,
// and command replies, given back through entry point 6 with the name of the module that
// answered. Each holds its bytes and one NUL after them. A buffer given back twice, through
// the wrong entry point or by the wrong module, or one the store never handed out, is left
// alone (and a reply stays counted as outstanding).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tessera {

class Buffers {
 public:
  static Buffers& Instance();

  char* HandOut(std::string_view bytes);
  void GiveBack(void* buffer);
  char* HandOutReply(std::string_view text, std::string module);
  void GiveBackReply(std::string_view module, void* reply);
  // Buffers and replies handed out and not given back.
  int64_t Outstanding() const;

 private:
  mutable std::mutex mutex_;
  std::unordered_set<void*> answers_;
  std::unordered_map<void*, std::string> replies_;
};

}  // namespace tessera
