#include "util/pathtext.h"

#include "platform/codepage.h"
#include "util/mbcs.h"

namespace pathtext {

namespace {

// Calls visit(position, length) for each character of the path, in order: two bytes for a
// lead byte in a double-byte code page, else one.
template <class Visit>
void ForEachChar(std::string_view path, Visit&& visit) {
  const unsigned acp = platform::GetACP();
  const bool doubleByte = acp == platform::kCodePageGbk || acp == platform::kCodePageBig5;
  for (size_t i = 0; i < path.size();) {
    const size_t length = doubleByte ? mbcs::CharLength(path, i) : 1;
    visit(i, length);
    i += length;
  }
}

}  // namespace

size_t NameStart(std::string_view path) {
  size_t start = 0;
  ForEachChar(path, [&](size_t i, size_t length) {
    if (length == 1 && IsSeparator(path[i])) start = i + 1;
  });
  return start;
}

bool EndsWithSeparator(std::string_view path) {
  bool separator = false;
  ForEachChar(path, [&](size_t i, size_t length) { separator = length == 1 && IsSeparator(path[i]); });
  return separator;
}

std::string_view Extension(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  // '.' lies below every trail byte, so a byte search cannot land inside a character.
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace pathtext
