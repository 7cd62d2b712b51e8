/*
 * Installs this object's counter as the class library's loop clock for its lifetime, and
 * uninstalls it on destruction.
 */
#include "tests/support/loop_clock.h"

#include "vcl/application.h"

namespace testsupport {

LoopClock::LoopClock(uint32_t start) : now_(start) {
  vcl::SetLoopClock([this] { return now_; }, [this](uint32_t ms) { Advance(ms); });
}

LoopClock::~LoopClock() { vcl::SetLoopClock(nullptr, nullptr); }

}  // namespace testsupport
