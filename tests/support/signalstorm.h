// SignalStorm: while the object lives, an interval timer raises SIGALRM every millisecond and a
// handler installed without SA_RESTART takes it, as a host may install one: every blocking system
// call the process makes meanwhile (a lock's wait, a read, a sleep) is cut short again and again
// (EINTR). The old handler and timer come back when the object goes. For single-threaded test
// code: the signals go to whichever thread does not block them, the main thread first.
#pragma once

#include <signal.h>
#include <sys/time.h>

namespace testsupport {

class SignalStorm {
 public:
  SignalStorm();
  ~SignalStorm();
  SignalStorm(const SignalStorm&) = delete;
  SignalStorm& operator=(const SignalStorm&) = delete;

  // The signals taken so far.
  static long Count();

 private:
  struct sigaction saved_ {};
  struct itimerval savedTimer_ {};
};

}  // namespace testsupport
