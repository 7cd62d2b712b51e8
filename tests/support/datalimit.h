// Limits this process's data (its heap and private writable mappings) to what it holds now and
// some bytes more, for the rest of its life: for a child process (fork) that runs code which must
// stay within bounded memory, so that code which does not fails there rather than taking the
// machine's memory. Relative to the size now, so that it holds under the address sanitizer too,
// whose shadow memory is mapped before.
#pragma once

#include <cstddef>

namespace testsupport {

// False when the limit could not be set.
bool LimitDataGrowth(size_t extra);

}  // namespace testsupport
