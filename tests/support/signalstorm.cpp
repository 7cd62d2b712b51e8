/*
 * Installs a counting SIGALRM handler and a one-millisecond interval timer in the constructor; the
 * destructor stops the timer, then puts back the saved handler and timer, and Count reads the
 * process-wide tally the handler bumps.
 */
#include "tests/support/signalstorm.h"

#include <atomic>
#include <stdexcept>

namespace testsupport {

namespace {

std::atomic<long> g_signals{0};

void CountSignal(int) { g_signals.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

SignalStorm::SignalStorm() {
  struct sigaction action {};
  action.sa_handler = CountSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: an interrupted call answers EINTR
  if (sigaction(SIGALRM, &action, &saved_) != 0) throw std::runtime_error("cannot take SIGALRM");
  // Both the first expiry and the repeat interval are 1000 microseconds, so one tick every
  // millisecond.
  const struct itimerval every{{0, 1000}, {0, 1000}};
  if (setitimer(ITIMER_REAL, &every, &savedTimer_) != 0) throw std::runtime_error("cannot start the timer");
}

SignalStorm::~SignalStorm() {
  const struct itimerval none {};
  setitimer(ITIMER_REAL, &none, nullptr);
  sigaction(SIGALRM, &saved_, nullptr);
  setitimer(ITIMER_REAL, &savedTimer_, nullptr);
}

long SignalStorm::Count() { return g_signals.load(); }

}  // namespace testsupport
