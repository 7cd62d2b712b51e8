/*
 * Finds the separators of a file-dialog filter and works with the entries between them.
 * SeparatorPositions collects every '|' that mbcs::Find reports, so the byte positions come out
 * ascending, and LastBefore and FirstAfter binary-search that list. GetFilterExtension uses these
 * positions to cut out entry n's pattern. DefaultFilterIndex counts entries by the '(' in their
 * descriptions, and SaveFileName swaps a typed name's extension.
 */
#include "util/dialogfilter.h"

#include <algorithm>

#include "text/mbcs.h"
#include "util/internal/dialogfilter.h"
#include "util/internal/pathtext.h"
#include "util/stlutil.h"
#include "util/strutil.h"

namespace dialogfilter {

std::vector<size_t> SeparatorPositions(std::string_view text) {
  std::vector<size_t> positions;
  // Each search starts after the last bar found, which keeps the list sorted.
  for (size_t bar = mbcs::Find(text, "|"); bar != npos; bar = mbcs::Find(text, "|", bar + 1)) {
    positions.push_back(bar);
  }
  return positions;
}

size_t LastBefore(const std::vector<size_t>& positions, size_t pos) {
  // The last position strictly before pos, or npos when there is none.
  auto it = std::lower_bound(positions.begin(), positions.end(), pos);
  return it == positions.begin() ? npos : *std::prev(it);
}

size_t FirstAfter(const std::vector<size_t>& positions, size_t pos) {
  // The first position strictly after pos, or npos when there is none.
  auto it = std::upper_bound(positions.begin(), positions.end(), pos);
  return it == positions.end() ? npos : *it;
}

}  // namespace dialogfilter

std::string GetFilterExtension(const std::string& filter, uint32_t n) {
  if (filter.empty() || n == 0) return std::string();
  // Entry n's pattern follows the (2n - 1)-th '|' and ends at the next one.
  const std::vector<size_t> bars = dialogfilter::SeparatorPositions(filter);
  // Widened so a large n cannot overflow. For n = 2 in "Text (*.txt)|*.txt|All (*.*)|*.*", the
  // pattern follows the third bar and runs to the end, which gives "*".
  const uint64_t before = 2 * uint64_t{n} - 1;
  // Too few bars means the entry does not exist.
  if (bars.size() < before) return std::string();
  const size_t start = bars[before - 1] + 1;
  const size_t end = before < bars.size() ? bars[before] : filter.size();
  // '.' lies below every trail byte: a byte search cannot land inside a character.
  const size_t dot = filter.find('.', start);
  if (dot == std::string::npos || dot >= end) return std::string();
  return filter.substr(dot + 1, end - dot - 1);
}

int32_t DefaultFilterIndex(const std::string& filter, const std::string& fileName) {
  const std::string extension = StrUtil::UpperCase(std::string(pathtext::Extension(fileName)));
  if (extension.empty()) return 1;
  STLUtil::StringList pieces;
  STLUtil::ParseString(StrUtil::UpperCase(filter), "|", pieces);
  const std::string key = "*." + extension;
  int32_t entry = 1;
  for (const std::string& piece : pieces) {
    // The match is tested before the count, so a description holding the key returns its own entry
    // number before its '(' is counted. In "All (*.*)|*.*|Text (*.txt)|*.txt", ".txt" misses the
    // first piece, the count goes to 2, and the third piece matches, giving 2.
    if (piece.find(key) != std::string::npos) return entry;
    if (piece.find('(') != std::string::npos) ++entry;
  }
  return 1;
}

std::string dialogfilter::SaveFileName(const std::string& name, const std::string& extension) {
  // An empty or wildcard extension leaves the name as typed.
  if (extension.empty() || extension.find_first_of("*?") != std::string::npos) return name;
  const size_t dot = name.rfind('.');
  // A dot before the file name belongs to a folder, so "C:\my.dir\report" stays unchanged.
  if (dot == std::string::npos || dot < pathtext::NameStart(name)) return name;
  return name.substr(0, dot + 1) + extension;
}
