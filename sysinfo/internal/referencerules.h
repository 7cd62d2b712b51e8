// Internal to the reference-data lookups: the rule of GetLinker's built-in addresses, for its
// tests (the built-in addresses are empty unless the build configures them).
#pragma once

#include <array>
#include <string>

namespace referencerules {

// The address of the link name among builtinaddresses::kLinkNames, compared exactly and in
// that order; "" for any other name.
std::string LinkDefault(const std::string& name, const std::array<std::string, 6>& addresses);

}  // namespace referencerules
