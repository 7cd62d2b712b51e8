// The files that host processes on one installation share and change, each under a lock between
// processes: a login cycle of the card user (Login, Logout) while another process holds each of
// those locks for the whole cycle (as one stopped while it holds it) and a signal comes every
// millisecond to a handler installed without SA_RESTART. Each edition's test gives its
// installation's files (sharedfiles_test.base.cpp, sharedfiles_test.v1.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sharedfiles_test {

// A lock another process may hold (a folder or a file), the file it guards, and what the login
// answers while it is held (the card's check cannot be made then); whether a login cycle without
// a holder changes the file.
struct SharedFile {
  const char* name;
  std::string lock;
  std::string file;
  int loginCode;
  bool changedByLogin;
};

// Runs the cycle once with each lock held, then once with none: each cycle with a lock held ends
// within a bounded time (the wait is made 20 ms) and leaves the lock's file as it was; the cycle
// without a holder logs in and changes the files it changes. Before each cycle the card at
// cardFile loses a try (so that the right PIN's check rewrites it); forgetLogin removes the
// remembered login, before the last cycle.
void CheckLoginCyclesWithEachLockHeld(const std::vector<SharedFile>& files, const std::string& cardFile,
                                      const char* login, const std::function<void()>& forgetLogin);

}  // namespace sharedfiles_test
