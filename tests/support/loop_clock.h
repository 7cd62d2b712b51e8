// The class library's loop clock for tests: a counter that only moves when told (Advance, or
// vcl::user::Wait), installed for the object's lifetime; afterwards the platform's tick count
// runs the loop again.
#pragma once

#include <cstdint>

namespace testsupport {

class LoopClock {
 public:
  explicit LoopClock(uint32_t start = 0);
  ~LoopClock();
  LoopClock(const LoopClock&) = delete;
  LoopClock& operator=(const LoopClock&) = delete;

  uint32_t Now() const { return now_; }
  // Moves the clock on without running the loop.
  void Advance(uint32_t ms) { now_ += ms; }

 private:
  uint32_t now_;
};

}  // namespace testsupport
