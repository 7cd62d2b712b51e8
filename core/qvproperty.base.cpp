#include "core/qvproperty.h"

#include <string_view>

#include "text/recordtext.h"
#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/linebreak.h"
#include "util/mapfield.h"

namespace {

using textsplit::npos;

constexpr char kEquals = '=';

// Stores a field whose value may hold tokens, turned back into line breaks; trimmed of spaces
// after that when trimAfter is set.
void StoreUnescaped(QVProperty& record, std::string_view name, std::string_view value, bool trimAfter) {
  if (value.find('<') == npos) {
    mapfield::Put(record, name, trimAfter ? textsplit::TrimSpaces(value) : value);
    return;
  }
  const std::string unescaped = linebreak::Unescape(value);
  mapfield::Put(record, name, trimAfter ? textsplit::TrimSpaces(unescaped) : std::string_view(unescaped));
}

// QVProperty::Parse over a view of the line, into an empty record: a pair ends at a ';' that
// directly follows a space (or at the end), its name before its first '=', name and value
// trimmed of spaces.
void ParsePropertyLine(std::string_view text, QVProperty& record) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(';', pos);
    while (end != npos && (end == 0 || text[end - 1] != ' ')) end = text.find(';', end + 1);
    if (end == npos) end = text.size();
    const std::string_view pair = text.substr(pos, end - pos);
    pos = end + 1;
    const size_t equals = pair.find('=');
    if (equals == npos) continue;
    const std::string_view name = textsplit::TrimSpaces(pair.substr(0, equals));
    if (name.empty()) continue;
    StoreUnescaped(record, name, textsplit::TrimSpaces(pair.substr(equals + 1)), false);
  }
}

// QVProperty::ParseString over a view of the text, into an empty record.
void ParseFields(std::string_view text, std::string_view separator, QVProperty& record) {
  textsplit::ForEachPiece(text, separator, false, [&record](std::string_view piece) {
    piece = textsplit::TrimSpaces(piece);
    size_t equals = piece.find('=');
    if (equals == npos) return;
    std::string_view name = textsplit::TrimSpaces(piece.substr(0, equals));
    if (name.empty()) return;
    StoreUnescaped(record, name, piece.substr(equals + 1), true);
  });
}

// A line whose first byte other than space or TAB is '#' or ';'.
bool IsCommentLine(std::string_view line) {
  size_t first = line.find_first_not_of(" \t");
  return first != npos && (line[first] == '#' || line[first] == ';');
}

// Appends the record's fields in name order, joined by the separator, to a std::string or a
// TextBuilder.
template <class Text>
void AppendPropertyLine(Text& out, const QVProperty& record, const std::string& separator, bool withKeys) {
  bool first = true;
  for (const auto& [name, value] : record) {
    if (!first) out += separator;
    first = false;
    if (withKeys) {
      out += name;
      out += kEquals;
    }
    if (!linebreak::Holds(value, false)) {
      out += value;
    } else {
      out += linebreak::Escape(value);
    }
  }
}

}  // namespace

QVProperty::QVProperty(const std::string& text) { Parse(text); }

// The readers read into a local container and swap it in at the end: the text may be one of
// the container's own values.
void QVProperty::Parse(const std::string& text) {
  QVProperty read;
  ParsePropertyLine(text, read);
  swap(read);
}

void QVProperty::ParseString(const std::string& text, const std::string& separator) {
  if (text.empty() || separator.empty()) return;
  QVProperty read;
  ParseFields(text, separator, read);
  swap(read);
}

QVString QVProperty::ToString(const std::string& separator, bool trailing, bool withKeys) const {
  std::string out;
  AppendPropertyLine(out, *this, separator, withKeys);
  if (trailing) out += separator;
  return out;
}

QVString QVProperty::GetValue(const std::string& name) const {
  auto found = find(QVString(name));
  return found == end() ? QVString() : found->second;
}

QVPropertyVector::QVPropertyVector(const std::string& text, const std::string& fieldSeparator,
                                   const std::string& recordSeparator) {
  if (fieldSeparator == recordtext::kFieldSeparator && recordSeparator == recordtext::kLineSeparator) {
    ParseLines(text);
  } else {
    Parse(text, fieldSeparator, recordSeparator);
  }
}

namespace {

// The records of ParseLines, appended to read.
void ReadRecordLines(std::string_view all, QVPropertyVector& read) {
  if (all.empty()) return;
  auto addRecord = [&read](std::string_view line) { ParsePropertyLine(line, read.emplace_back()); };
  size_t start = 0;
  for (size_t lf = all.find('\n'); lf != npos; lf = all.find('\n', start)) {
    std::string_view line = all.substr(start, lf - start);
    start = lf + 1;
    if (IsCommentLine(line)) continue;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 2) addRecord(line);
  }
  std::string_view last = all.substr(start);
  if (IsCommentLine(last)) return;
  // A text without LF is one record whatever its length; a last line needs 2 bytes.
  if (start == 0 || last.size() >= 2) addRecord(last);
}

}  // namespace

namespace {

// Room for a record per occurrence of the separator and one more: a list read in one go is not
// moved as it grows.
void ReserveRecords(QVPropertyVector& read, std::string_view text, std::string_view separator) {
  if (separator.empty()) return;
  size_t count = 1;
  for (size_t at = text.find(separator); at != npos; at = text.find(separator, at + separator.size())) ++count;
  read.reserve(count);
}

}  // namespace

void QVPropertyVector::ParseLines(const std::string& text) {
  QVPropertyVector read;
  ReserveRecords(read, text, "\n");
  ReadRecordLines(text, read);
  swap(read);
}

void QVPropertyVector::Parse(const std::string& text, const std::string& fieldSeparator,
                             const std::string& recordSeparator) {
  QVPropertyVector read;
  ReserveRecords(read, text, recordSeparator == "\r\n" ? "\n" : recordSeparator);
  auto addLine = [&read, &fieldSeparator](std::string_view line) {
    line = textsplit::TrimSpaces(line);
    if (!line.empty() && line[0] == '#') return;
    QVProperty& record = read.emplace_back();
    if (!line.empty() && !fieldSeparator.empty()) ParseFields(line, fieldSeparator, record);
  };
  if (recordSeparator == "\r\n" || recordSeparator == "\n") {
    textsplit::ForEachLine(text, false, addLine);
  } else if (!text.empty() && !recordSeparator.empty()) {
    textsplit::ForEachPiece(text, recordSeparator, false, addLine);
  }
  swap(read);
}

// Counted and built in one string.
QVString QVPropertyVector::ToString(const std::string& fieldSeparator, const std::string& recordSeparator,
                                    bool withKeys) const {
  textbuild::TextBuilder out(
      textbuild::RecordsSizeEstimate(*this, fieldSeparator.size(), recordSeparator.size()));
  for (const QVProperty& record : *this) {
    AppendPropertyLine(out, record, fieldSeparator, withKeys);
    out += recordSeparator;
  }
  return out.Finish();
}

QVStringVector2D::QVStringVector2D(const QVPropertyVector& records, const std::string& columns,
                                   const std::string& separator) {
  QVStringVector names(columns, separator, false);
  reserve(records.size() + 1);
  push_back(names);
  for (const QVProperty& record : records) {
    QVStringVector& row = emplace_back();
    row.reserve(names.size());
    for (const QVString& name : names) row.push_back(record.GetValue(name));
  }
}
