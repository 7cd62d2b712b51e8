// TTimer: an event that runs every Interval milliseconds of the loop clock while Enabled, from
// the message loop (Application->ProcessMessages, a modal form's loop).
//
// A timer runs when it is enabled, its interval is above 0 and it has an OnTimer handler. A
// change of Enabled or Interval restarts the countdown; setting the value it has does not. A tick
// restarts it too. A deleted timer never ticks. An exception leaving OnTimer goes to
// Application->HandleException.
#pragma once

#include <cstdint>

#include "vcl/component.h"
#include "vcl/controls.h"
#include "vcl/export.h"

namespace vcl {

namespace detail {
// Runs each due timer once, the longest overdue first.
void RunDueTimers();
}  // namespace detail

class VCL_API TTimer : public TComponent {
  VCL_CLASS(TTimer, TComponent)
  // Enabled, with an interval of 1000 ms.
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned interval);

  TNotifyEvent OnTimer;

 protected:
  // A tick: OnTimer.
  virtual void Timer();

 private:
  friend void detail::RunDueTimers();
  void Restart();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  uint32_t start_;  // loop time of the last restart
  uint64_t serial_;
};

}  // namespace vcl
