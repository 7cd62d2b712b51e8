// RunInProcessesAtOnce: body(0) to body(count - 1), each in a forked process of its own, all
// started together once every one is forked, so that they race; the exit code of each (what its
// body returned, 0 to 255; -1 when it was ended by a signal, or 30 seconds passed).
#pragma once

#include <functional>
#include <vector>

namespace testsupport {

std::vector<int> RunInProcessesAtOnce(int count, const std::function<int(int index)>& body);

}  // namespace testsupport
