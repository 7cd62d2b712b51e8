// The filter helpers that only QVBaseV1 holds.
#include "util/dialogfilter.h"
#include "util/fileutil.h"
#include "util/internal/dialogfilter.h"
#include "util/internal/pathtext.h"
#include "util/stlutil.h"
#include "util/strutil.h"

std::string DefaultFilter(const std::string& filter, const std::string& fileName) {
  using dialogfilter::npos;
  const std::string extension = GetSuffix(fileName);
  if (extension.empty()) return filter;
  // Search in upper case, cut from the filter as it stands (upper-casing moves no byte).
  const std::string upper = StrUtil::UpperCase(filter);
  const std::string key = "*." + extension;
  const std::vector<size_t> bars = dialogfilter::SeparatorPositions(filter);

  size_t pattern = upper.find(key);
  if (pattern == std::string::npos) return filter;
  // The first occurrence is the pattern only when it follows the description's '(' and a '|'
  // after it; else it lies inside a description and the next occurrence is taken.
  const size_t paren = upper.rfind('(', pattern);
  const size_t bar = dialogfilter::LastBefore(bars, pattern);
  if (paren == std::string::npos || bar == npos || bar < paren) {
    pattern = upper.find(key, pattern + extension.size());
    if (pattern == std::string::npos) return filter;
  }
  const size_t patternBar = dialogfilter::LastBefore(bars, pattern);
  if (patternBar == npos) return filter;
  const size_t entryBar = dialogfilter::LastBefore(bars, patternBar);
  if (entryBar == npos) return filter;  // already the first entry

  const size_t entry = entryBar + 1;
  const std::string before = filter.substr(0, entryBar);
  const size_t next = dialogfilter::FirstAfter(bars, pattern);
  if (next == npos) return filter.substr(entry) + "|" + before;
  return filter.substr(entry, next - entry) + "|" + before + "|" + filter.substr(next + 1);
}

void GetMultipleFiles(const std::string& text, std::vector<std::string>& list) {
  STLUtil::StringList pieces;
  STLUtil::ParseString(text, "|", pieces);
  if (pieces.size() == 1) {
    list.push_back(text);
    return;
  }
  const std::string folder = pathtext::EndsWithSeparator(pieces[0]) ? pieces[0] : pieces[0] + "\\";
  for (size_t i = 1; i < pieces.size(); ++i) list.push_back(folder + pieces[i]);
}
