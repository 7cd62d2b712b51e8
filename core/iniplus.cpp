#include "core/iniplus.h"

#include <string_view>
#include <utility>

#include "text/textsplit.h"
#include "util/linebreak.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"

namespace {

using textsplit::npos;

constexpr int32_t kBufferFirstBlock = 5120;
constexpr int32_t kBufferStep = 3072;

// The record-line reader over a view of the line.
void ParseRecordLine(std::string_view text, TIniPlus::Record& out, std::string_view separator) {
  out.clear();
  textsplit::ForEachPair(text, separator, [&out](std::string_view key, std::string_view value) {
    // Written lines list keys in order, so the end is usually the right place.
    out.insert_or_assign(out.end(), std::string(key), std::string(value));
  });
}

// Appends a record's line (no line separator): key "=" value per field in key order, the line
// breaks of values written as tokens (QVBaseV1 writes every break as crToken and ignores
// lfToken).
void AppendRecord(std::string& out, const TIniPlus::Record& record, const std::string& separator,
                  bool trailing, const std::string& crToken, [[maybe_unused]] const std::string& lfToken) {
  bool first = true;
  for (const auto& [key, value] : record) {
    if (!first) out += separator;
    first = false;
    out += key;
    out += '=';
    if (value.find_first_of("\r\n") == std::string::npos) {
      out += value;
    } else {
#if QV_EDITION_V1
      out += ConvertReturnToCode(value, crToken);
#else
      out += ConvertReturnToCode(value, crToken, lfToken);
#endif
    }
  }
  if (trailing) out += separator;
}

// Appends every record's line, with a trailing field separator, each followed by the line
// separator; one append per line, so the buffer copies whole lines.
void AppendRecordLines(TStringBuffer& out, const TIniPlus::RecordList& records,
                       const std::string& fieldSeparator, const std::string& lineSeparator,
                       const std::string& crToken, const std::string& lfToken) {
  std::string line;
  for (const TIniPlus::Record& record : records) {
    line.clear();
    AppendRecord(line, record, fieldSeparator, true, crToken, lfToken);
    line += lineSeparator;
    out += line;
  }
}

}  // namespace

TIniPlus::TIniPlus()
    : lineSeparator("\r\n"),
      fieldSeparator(" ;"),
      crToken("<+Rx7Ytsc/>")
#if !QV_EDITION_V1
      ,
      lfToken("<+Nx7Ytsc/>")
#endif
{
}

TIniPlus::~TIniPlus() = default;

void TIniPlus::LoadStream(const std::string& text, bool replaceRet) {
  sections.clear();
  std::string body = StrUtil::TrimEx(text);
#if QV_EDITION_V1
  if (replaceRet) body = ReplaceRetChar(body, crToken);
#else
  if (replaceRet) body = ReplaceRetChar(body, crToken, lfToken);
#endif
  std::string name;
  RecordList collected;
  std::string unescaped;
  auto readLine = [&](std::string_view line) {
    line = textsplit::TrimSpaces(line);
    if (line.find('<') != npos) {
#if QV_EDITION_V1
      unescaped = StrUtil::Replace(std::string(line), crToken, "\r\n");
#else
      unescaped = UnescapeLineBreaks(line);
#endif
      line = unescaped;
    }
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    if (line[0] == '[' && line.back() == ']') {
      // Records read under no name wait for the next named header.
      if (!name.empty()) {
        sections[name] = std::move(collected);
        collected.clear();
      }
      name.assign(line.substr(1, line.size() - 2));
      return;
    }
    ParseRecordLine(line, collected.emplace_back(), fieldSeparator);
  };
#if QV_EDITION_V1
  textsplit::ForEachSeparated(body, lineSeparator, readLine);
#else
  textsplit::ForEachLine(body, true, readLine);
#endif
  if (!name.empty() && !collected.empty()) sections[name] = std::move(collected);
}

std::string TIniPlus::ToStream() const {
  TStringBuffer out(kBufferFirstBlock, kBufferStep);
  for (const auto& [name, records] : sections) {
    out.Append('[');
    out.Append(name);
    out.Append(']');
    out.Append(lineSeparator);
    AppendRecordLines(out, records, fieldSeparator, lineSeparator, crToken, LineFeedToken());
  }
  return out.ToString();
}

TIniPlus::RecordList& TIniPlus::operator[](const std::string& section) { return sections[section]; }

TIniPlus::StringList TIniPlus::ListSectionName() const {
  StringList names;
  names.reserve(sections.size());
  for (const auto& entry : sections) names.push_back(entry.first);
  return names;
}

int32_t TIniPlus::size() const { return static_cast<int32_t>(sections.size()); }

bool TIniPlus::IsSectionExist(const std::string& section) const { return sections.contains(section); }

int32_t TIniPlus::GetSectionSize(const std::string& section) {
  return static_cast<int32_t>(sections[section].size());
}

std::string TIniPlus::GetField(const std::string& section, const std::string& key, int32_t index) {
  const RecordList& records = sections[section];
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return std::string();
  return STLUtil::GetValue(records[static_cast<size_t>(index)], key);
}

void TIniPlus::GetProperty(Record& out, const std::string& section, int32_t index) {
  const RecordList& records = sections[section];
  if (index < 0 || static_cast<size_t>(index) >= records.size()) return;
  for (const auto& [key, value] : records[static_cast<size_t>(index)]) out[key] = value;
}

void TIniPlus::PutField(const std::string& section, const std::string& key, const std::string& value,
                        int32_t index) {
  auto found = sections.find(section);
  if (found == sections.end()) {
    sections[section].push_back(Record{{key, value}});
    return;
  }
  RecordList& records = found->second;
  if (index < 0 || static_cast<size_t>(index) >= records.size()) {
    records.push_back(Record{{key, value}});
    return;
  }
  records[static_cast<size_t>(index)][key] = value;
}

void TIniPlus::PutProperty(const std::string& section, const Record& record, int32_t index) {
  auto found = sections.find(section);
  if (found == sections.end()) {
    sections[section].push_back(record);
    return;
  }
  RecordList& records = found->second;
  if (index < 0 || static_cast<size_t>(index) >= records.size()) {
    records.push_back(record);
    return;
  }
  records[static_cast<size_t>(index)] = record;
}

void TIniPlus::SetVecProperty(const std::string& section, const RecordList& records) {
  sections[section] = records;
}

#if QV_EDITION_V1
void TIniPlus::Clear() { sections.clear(); }
#else
void TIniPlus::Add(const TIniPlus& other) {
  if (&other == this) {
    const TIniPlus copy(other);
    Add(copy);
    return;
  }
  for (const auto& [name, records] : other.sections) {
    RecordList& mine = sections[name];
    mine.insert(mine.end(), records.begin(), records.end());
  }
}
#endif

void TIniPlus::ParseString(const std::string& text, const std::string& separator, StringList& out) {
  out.clear();
  textsplit::ForEachSeparated(text, separator, [&out](std::string_view piece) { out.emplace_back(piece); });
}

void TIniPlus::ParseString(const std::string& text, Record& out, const std::string& separator) {
  ParseRecordLine(text, out, separator);
}

std::string TIniPlus::ToString(const RecordList& records, const std::string& fieldSeparator,
                               const std::string& lineSeparator) const {
  TStringBuffer out(kBufferFirstBlock, kBufferStep);
  AppendRecordLines(out, records, fieldSeparator, lineSeparator, crToken, LineFeedToken());
  return out.ToString();
}

std::string TIniPlus::ToString(const Record& record, const std::string& separator, bool trailing) const {
  std::string line;
  AppendRecord(line, record, separator, trailing, crToken, LineFeedToken());
  return line;
}

#if QV_EDITION_V1
std::string TIniPlus::ReplaceRetChar(const std::string& text, const std::string& token) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  int last = -1;  // the last byte seen that is not CR, LF or a blank
  size_t copied = 0;
  size_t scanned = 0;  // bytes before this have been looked at for last
  for (size_t cr = text.find('\r'); cr != npos; cr = text.find('\r', cr + 1)) {
    for (size_t back = cr; back > scanned; --back) {
      char c = text[back - 1];
      if (c != '\r' && c != '\n' && c != ' ') {
        last = static_cast<unsigned char>(c);
        break;
      }
    }
    scanned = cr + 1;
    // Only a CR with three bytes on either side is looked at.
    if (cr < 3 || n - cr - 1 < 3) continue;
    const size_t length = text[cr + 1] == '\n' ? 2 : 1;
    const bool endsHeader = last == ']';
    const bool headerFollows = cr + length < n && text[cr + length] == '[';
    const bool endsRecord = text[cr - 2] == ' ' && text[cr - 1] == ';';
    if (endsHeader || headerFollows || endsRecord) continue;
    out.append(text, copied, cr - copied);
    out += token;
    copied = cr + length;
  }
  out.append(text, copied);
  return out;
}
#else
std::string TIniPlus::ReplaceRetChar(const std::string& text, const std::string& crToken,
                                     const std::string& lfToken) {
  const size_t n = text.size();
  std::string out;
  out.reserve(n);
  int last = -1;  // the last byte seen that is neither CR nor LF
  size_t copied = 0;
  size_t pos = 0;
  for (size_t at = text.find_first_of("\r\n"); at != npos; at = text.find_first_of("\r\n", pos)) {
    if (at > pos) last = static_cast<unsigned char>(text[at - 1]);
    const bool crlf = text[at] == '\r' && at + 1 < n && text[at + 1] == '\n';
    const size_t length = crlf ? 2 : 1;
    pos = at + length;
    const bool endsHeader = last == ']';
    const bool headerFollows = pos < n && text[pos] == '[';
    const bool endsRecord = at >= 2 && text[at - 2] == ' ' && text[at - 1] == ';';
    if (endsHeader || headerFollows || endsRecord) continue;
    out.append(text, copied, at - copied);
    out += text[at] == '\r' ? crToken : lfToken;
    copied = pos;
  }
  out.append(text, copied);
  return out;
}
#endif
