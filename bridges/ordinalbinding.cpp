/*
 * Looks up every binding's ordinal in the module first and writes the slots only after that, so
 * when a required entry point is missing it returns false and leaves every slot as it was.
 */
#include <vector>

#include "bridges/internal/ordinalbinding.h"
#include "platform/module.h"

namespace ordinalbinding {

bool Bind(platform::HMODULE module, std::span<const Binding> bindings) {
  std::vector<platform::FARPROC> found;
  found.reserve(bindings.size());
  for (const Binding& binding : bindings) {
    found.push_back(platform::GetProcAddress(module, platform::MAKEINTRESOURCE(binding.ordinal)));
    if (found.back() == nullptr && binding.required) return false;
  }
  for (size_t i = 0; i < bindings.size(); ++i) *bindings[i].slot = found[i];
  return true;
}

}  // namespace ordinalbinding
