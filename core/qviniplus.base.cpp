#include "core/qviniplus.h"

#include <optional>
#include <string_view>

#include "platform/paths.h"
#include "text/mbcs.h"
#include "text/textbuilder.h"
#include "text/textsplit.h"

namespace {

using textsplit::npos;

// The name of a header line (the bytes before its LF), or nothing when the line is no header.
// The line's first byte other than spaces and TABs must be '['; the name ends at a ']' that
// is followed only by spaces, TABs and CRs. Any other byte after a closing ']' (a further ']'
// too) reopens the name, and a later ']' may close it again.
std::optional<std::string_view> HeaderName(std::string_view line) {
  size_t open = line.find_first_not_of(" \t");
  if (open == npos || line[open] != '[') return std::nullopt;
  bool closed = false;
  size_t close = 0;
  // A double-byte character is one byte other than ']', also when its trail byte is ']'.
  for (size_t i = open + 1; i < line.size(); i += mbcs::CharLength(line, i)) {
    const char c = mbcs::CharLength(line, i) == 1 ? line[i] : '\0';
    if (closed) {
      if (c == ' ' || c == '\t' || c == '\r') continue;
      closed = false;
      if (c == ']') continue;
    } else if (c == ']') {
      closed = true;
      close = i;
    }
  }
  if (!closed) return std::nullopt;
  return line.substr(open + 1, close - open - 1);
}

}  // namespace

template <class Content>
bool QVIniAncestor<Content>::LoadFromFile(const std::string& path) {
  std::string text;
  if (!platform::ReadWholeFile(path, text)) return false;
  size_t nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  Parse(text);
  return true;
}

template <class Content>
bool QVIniAncestor<Content>::SaveToFile(const std::string& path, bool /*create*/) {
  return platform::ReplaceWholeFile(path, ToString());
}

template class QVIniAncestor<QVPropertyVector>;

namespace {

// The sections of a section text, into read.
void ReadSections(std::string_view all, QVMap<QVString, QVPropertyVector>& read) {
  std::optional<std::string_view> pending;  // the name of the section whose body is being read
  size_t bodyStart = 0;
  size_t previousContentEnd = 0;  // where the content of the line before the current one ends
  auto store = [&read, all](std::string_view name, size_t start, size_t end) {
    QVPropertyVector& records = read[QVString(std::string(name))];
    if (end <= start) {
      records.clear();
    } else {
      records.ParseLines(std::string(all.substr(start, end - start)));
    }
  };
  size_t lineStart = 0;
  for (;;) {
    const size_t lf = all.find('\n', lineStart);
    const bool last = lf == npos;
    const size_t lineEnd = last ? all.size() : lf;
    std::optional<std::string_view> header = HeaderName(all.substr(lineStart, lineEnd - lineStart));
    if (header) {
      if (pending) store(*pending, bodyStart, previousContentEnd);
      pending = header;
      bodyStart = lineEnd + 1;
      if (last) {
        store(*header, 0, 0);
        return;
      }
    }
    if (last) {
      if (pending) store(*pending, bodyStart, all.size());
      return;
    }
    previousContentEnd = lf > lineStart && all[lf - 1] == '\r' ? lf - 1 : lf;
    lineStart = lf + 1;
  }
}

}  // namespace

void QVIniPlus::Parse(const std::string& text) {
  // Read into a local map swapped in at the end: the text may be a value held in this one.
  QVMap<QVString, QVPropertyVector> read;
  ReadSections(text, read);
  swap(read);
}

// Counted and built in one string.
QVString QVIniPlus::ToString() const {
  size_t size = 0;
  for (const auto& [name, records] : *this) {
    size += name.size() + 2 + lineSeparator.size() +
            textbuild::RecordsSizeEstimate(records, fieldSeparator.size(), lineSeparator.size());
  }
  textbuild::TextBuilder out(size);
  for (const auto& [name, records] : *this) {
    out += '[';
    out += name;
    out += ']';
    out += lineSeparator;
    out += records.ToString(fieldSeparator, lineSeparator, true);
  }
  return out.Finish();
}
