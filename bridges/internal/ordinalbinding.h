// Internal, not part of the API: how the wrappers of the outside libraries (crypto and
// communication wrappers) bind their entry points by ordinal, all or nothing.
#pragma once

#include <span>

#include "platform/wintypes.h"

namespace ordinalbinding {

// One entry point: its ordinal, the member that holds it, and whether binding fails without it.
struct Binding {
  int ordinal;
  platform::FARPROC* slot;
  bool required;
};

// Looks up every ordinal in the module, in the order given. When every required one is found,
// fills every slot (null for an optional one that is missing) and returns true; otherwise
// leaves every slot as it was and returns false.
bool Bind(platform::HMODULE module, std::span<const Binding> bindings);

}  // namespace ordinalbinding
