// Test control of the store's entry points: a count of the calls of each, and failures a test
// asks for, each taking effect on the next call of its entry point only.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace tessera {

// Entry points are numbered 1 to kLastOrdinal.
inline constexpr int kLastOrdinal = 361;

class Control {
 public:
  static Control& Instance();

  // Counts a call of the entry point and answers the text of the failure asked for it, if
  // any (it is then used up).
  std::optional<std::string> Enter(int ordinal);
  // The next call of the entry point fails with the text. Unknown numbers are ignored.
  void FailNext(int ordinal, std::string text);
  int64_t Calls(int ordinal) const;
  // Forgets the counts and the failures not yet used.
  void Reset();

 private:
  std::array<std::atomic<int64_t>, kLastOrdinal + 1> calls_{};
  std::atomic<int> pending_{0};
  std::mutex mutex_;
  std::map<int, std::string> failures_;
};

}  // namespace tessera
