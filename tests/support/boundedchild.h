// RunInBoundedChild: a call that must not hang, run in a forked child process that an alarm ends
// after the seconds given, so that a test whose call does hang fails instead of waiting for good.
#pragma once

#include <functional>

namespace testsupport {

// What body returns (0 to 255) as the child's exit code; -1 when the child was ended by a signal
// (the alarm: the call hung, or a crash) or could not be made.
int RunInBoundedChild(unsigned seconds, const std::function<int()>& body);

}  // namespace testsupport
