#include "core/qvproperty.h"

#include <string_view>

#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/linebreak.h"

namespace {

using textsplit::npos;

const std::string kEquals = "=";

// Unescape, then trim spaces.
QVString UnescapeTrimmed(std::string_view value) {
  if (value.find('<') == npos) return std::string(textsplit::TrimSpaces(value));
  std::string unescaped = linebreak::Unescape(value);
  return std::string(textsplit::TrimSpaces(unescaped));
}

void Store(QVProperty& record, std::string_view name, QVString value) {
  // Written texts list names in order, so the end is usually the right place.
  record.insert_or_assign(record.end(), QVString(std::string(name)), std::move(value));
}

// The character scanner of QVProperty::Parse, into an empty record.
void ParseRecordLine(std::string_view text, QVProperty& record) {
  size_t keyStart = 0;
  size_t keyEnd = 0;
  size_t valueStart = 0;
  size_t lastNonSpace = 0;
  bool keyStarted = false;
  bool equalsSeen = false;
  bool valueStarted = false;
  auto storePair = [&] {
    if (!keyStarted || !equalsSeen) return;
    std::string_view name = text.substr(keyStart, keyEnd - keyStart + 1);
    std::string_view value;
    if (valueStarted) value = text.substr(valueStart, lastNonSpace - valueStart + 1);
    Store(record, name, linebreak::Unescape(value));
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=' && !equalsSeen) {
      keyEnd = lastNonSpace;
      equalsSeen = true;
    } else if (c == ';' && i > 0 && text[i - 1] == ' ') {
      storePair();
      keyStarted = equalsSeen = valueStarted = false;
    } else if (c != ' ') {
      lastNonSpace = i;
      if (!keyStarted && !equalsSeen) {
        keyStarted = true;
        keyStart = i;
      } else if (equalsSeen && !valueStarted) {
        valueStarted = true;
        valueStart = i;
      }
    }
  }
  storePair();
}

// QVProperty::ParseString over a view of the text, into an empty record.
void ParseFields(std::string_view text, std::string_view separator, QVProperty& record) {
  textsplit::ForEachPiece(text, separator, false, [&record](std::string_view piece) {
    piece = textsplit::TrimSpaces(piece);
    size_t equals = piece.find('=');
    if (equals == npos) return;
    std::string_view name = textsplit::TrimSpaces(piece.substr(0, equals));
    if (name.empty()) return;
    Store(record, name, UnescapeTrimmed(piece.substr(equals + 1)));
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
void AppendRecord(Text& out, const QVProperty& record, const std::string& separator, bool withKeys) {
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
  ParseRecordLine(text, read);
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
  AppendRecord(out, *this, separator, withKeys);
  if (trailing) out += separator;
  return out;
}

QVString QVProperty::GetValue(const std::string& name) const {
  auto found = find(QVString(name));
  return found == end() ? QVString() : found->second;
}

QVPropertyVector::QVPropertyVector(const std::string& text, const std::string& fieldSeparator,
                                   const std::string& recordSeparator) {
  if (fieldSeparator == g_FieldSeparator && recordSeparator == g_LineSeparator) {
    ParseLines(text);
  } else {
    Parse(text, fieldSeparator, recordSeparator);
  }
}

namespace {

// The records of ParseLines, appended to read.
void ReadRecordLines(std::string_view all, QVPropertyVector& read) {
  if (all.empty()) return;
  auto addRecord = [&read](std::string_view line) { ParseRecordLine(line, read.emplace_back()); };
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

void QVPropertyVector::ParseLines(const std::string& text) {
  QVPropertyVector read;
  ReadRecordLines(text, read);
  swap(read);
}

void QVPropertyVector::Parse(const std::string& text, const std::string& fieldSeparator,
                             const std::string& recordSeparator) {
  QVPropertyVector read;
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
    AppendRecord(out, record, fieldSeparator, withKeys);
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
