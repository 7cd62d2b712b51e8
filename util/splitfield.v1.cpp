#include "util/splitfield.h"

#include "util/stlutil.h"

std::string GetSplit(uint32_t n, const std::string& text, const std::string& separator) {
  STLUtil::StringList pieces;
  STLUtil::ParseString(text, separator, pieces);
  return n < pieces.size() ? pieces[n] : std::string();
}
