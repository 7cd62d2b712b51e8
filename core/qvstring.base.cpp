#include "core/qvstring.h"

#include <iterator>

#include "text/textsplit.h"
#include "util/strutil.h"

QVString QVString::LowerCase(const std::string& text) { return StrUtil::LowerCase(text); }

QVString QVString::UpperCase(const std::string& text) { return StrUtil::UpperCase(text); }

QVString QVString::TrimLeft(const std::string& text) { return StrUtil::TrimLeft(text); }

QVString QVString::TrimRight(const std::string& text) { return StrUtil::TrimRight(text); }

QVString QVString::Trim(const std::string& text) { return StrUtil::Trim(text); }

QVString QVString::Replace(const std::string& text, const std::string& from, const std::string& to) {
  return StrUtil::Replace(text, from, to);
}

QVString QVString::FromInt(int32_t value) { return StrUtil::ToString(value); }

void QVString::SplitLines(const std::string& text, QVStringVector& lines, bool keepEmpty) {
  // Read first, appended at the end: the text may be an element of lines, which growing the
  // list would move.
  QVStringVector read;
  textsplit::ForEachLine(text, keepEmpty,
                         [&read](std::string_view line) { read.emplace_back(std::string(line)); });
  lines.insert(lines.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
}

QVStringVector::QVStringVector(const std::string& text, const std::string& separator, bool keepEmpty) {
  Split(text, separator, keepEmpty);
}

void QVStringVector::Split(const std::string& text, const std::string& separator, bool keepEmpty) {
  if (text.empty() || separator.empty()) return;
  // Read into a local list swapped in at the end: the text may be one of this list's elements.
  QVStringVector read;
  textsplit::ForEachPiece(text, separator, keepEmpty,
                          [&read](std::string_view piece) { read.emplace_back(std::string(piece)); });
  swap(read);
}

bool IsPlainText(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      ++i;  // the trail byte of a double-byte character is not looked at
      continue;
    }
    if (c >= 0x20 && c <= 0x7E) continue;
    if (c == '\t' || c == '\n' || c == '\r') continue;
    return false;
  }
  return true;
}
