#include "util/splitfield.h"

#include <cstdint>

#include "util/stlutil.h"

std::string GetSplit(uint32_t n, const std::string& text, const std::string& separator) {
  // A piece past INT32_MAX would need a text of more than 2 GB of separators.
  if (n > static_cast<uint32_t>(INT32_MAX)) return std::string();
  return STLUtil::GetSplitPart(text, static_cast<int32_t>(n), separator);
}
