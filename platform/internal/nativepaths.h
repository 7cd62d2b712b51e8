// Internal to the platform library, not part of its API: the path texts that its failure
// details show for native paths.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The native path in the ANSI code page, as a detail names it among the library's texts; the
// bytes as they stand when the code page cannot hold it. errno and the last error stay as they
// were, so that a caller may build a detail from it before it reads either.
std::string ShownPath(std::string_view native);

}  // namespace platform
