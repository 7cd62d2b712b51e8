/*
 * Keeps every live timer in a process-wide list in creation order, each with a unique serial.
 * RunDueTimers, called from the message loop, first collects the due timers, then sorts them.
 * Before each tick it checks the timer again, because handlers run in between.
 */
#include "vcl/timer.h"

#include <algorithm>
#include <vector>

#include "vcl/application.h"

namespace vcl {

namespace {

struct Timers {
  std::vector<TTimer*> live;  // creation order
  uint64_t serial = 0;
};

Timers& TheTimers() {
  static Timers timers;
  return timers;
}

bool IsLive(const TTimer* timer) {
  const auto& live = TheTimers().live;
  return std::find(live.begin(), live.end(), timer) != live.end();
}

}  // namespace

// The countdown starts at construction, so the first tick comes one interval later.
TTimer::TTimer(TComponent* owner) : TComponent(owner), start_(LoopTime()), serial_(++TheTimers().serial) {
  TheTimers().live.push_back(this);
}

TTimer::~TTimer() {
  auto& live = TheTimers().live;
  live.erase(std::find(live.begin(), live.end(), this));
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned interval) {
  if (interval == interval_) return;
  interval_ = interval;
  Restart();
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void TTimer::Restart() { start_ = LoopTime(); }

namespace detail {

void RunDueTimers() {
  const uint32_t now = LoopTime();
  struct Due {
    TTimer* timer;
    uint32_t overdue;
    uint64_t serial;
  };
  std::vector<Due> due;
  for (TTimer* timer : TheTimers().live) {
    if (!timer->Enabled() || timer->Interval() == 0 || !timer->OnTimer) continue;
    // Unsigned subtraction keeps this right across a wrap of the loop clock: start 0xFFFFFFF0 and
    // now 0x10 give 32.
    const uint32_t elapsed = now - timer->start_;
    if (elapsed >= timer->Interval()) due.push_back({timer, elapsed - timer->Interval(), timer->serial_});
  }
  std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
    // Equal overdue times fall back to creation order, since serials grow.
    return a.overdue != b.overdue ? a.overdue > b.overdue : a.serial < b.serial;
  });
  for (const Due& entry : due) {
    // An earlier handler may have freed, stopped or restarted this timer.
    TTimer* timer = entry.timer;
    // The serial check also rejects a new timer built at a freed one's address.
    if (!IsLive(timer) || timer->serial_ != entry.serial || !timer->Enabled() || timer->Interval() == 0)
      continue;
    if (static_cast<uint32_t>(LoopTime() - timer->start_) < timer->Interval()) continue;
    // Restarting before the handler means a modal loop the handler runs does not tick this timer
    // again at once, and the handler's own SetEnabled or SetInterval restart is not overwritten.
    timer->Restart();
    try {
      timer->Timer();
    } catch (...) {
      Application->HandleException(timer);
    }
  }
}

}  // namespace detail

}  // namespace vcl
