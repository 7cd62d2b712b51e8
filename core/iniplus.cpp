#include "core/iniplus.h"

#include <string_view>
#include <utility>

#include "core/internal/iniplus_editions.h"
#include "text/recordtext.h"
#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/linebreak.h"
#include "util/mapfield.h"
#include "util/strutil.h"

namespace {

using textsplit::npos;

// What the two editions do differently in the shared code, all of it (the rest is in
// core/iniplus.v1.cpp and core/iniplus.base.cpp):
// - QVBase cuts lines at LF, dropping a CR before it; QVBaseV1 cuts them at CR LF only.
constexpr bool kLinesEndAtLf = !QV_EDITION_V1;
// - QVBase writes a lone LF as its own token and turns both tokens back; QVBaseV1 writes every
//   line break as the CR token and turns only that token back.
constexpr bool kLfTokenOfItsOwn = !QV_EDITION_V1;

// The record-line reader over a view of the line, into an empty record.
void ParseRecordLine(std::string_view text, TIniPlus::Record& out, std::string_view separator) {
  textsplit::ForEachPair(text, separator,
                         [&out](std::string_view key, std::string_view value) { mapfield::Put(out, key, value); });
}

// Appends a record's line (no line separator): key "=" value per field in key order, the line
// breaks of values written as tokens.
template <class Text>
void AppendRecord(Text& out, const TIniPlus::Record& record, const std::string& separator, bool trailing,
                  const std::string& crToken, const std::string& lfToken) {
  bool first = true;
  for (const auto& [key, value] : record) {
    if (!first) out += separator;
    first = false;
    out += key;
    out += '=';
    if (!linebreak::Holds(value, true)) {
      out += value;
    } else {
      out += linebreak::ToTokens(value, crToken, lfToken);
    }
  }
  if (trailing) out += separator;
}

// Appends every record's line, with a trailing field separator, each followed by the line
// separator.
void AppendRecordLines(textbuild::TextBuilder& out, const TIniPlus::RecordList& records,
                       const std::string& fieldSeparator, const std::string& lineSeparator,
                       const std::string& crToken, const std::string& lfToken) {
  for (const TIniPlus::Record& record : records) {
    AppendRecord(out, record, fieldSeparator, true, crToken, lfToken);
    out += lineSeparator;
  }
}

}  // namespace

TIniPlus::TIniPlus()
    : lineSeparator("\r\n"),
      fieldSeparator(recordtext::kFieldSeparator),
      crToken(linebreak::kCrToken),
      lfToken(kLfTokenOfItsOwn ? linebreak::kLfToken : linebreak::kCrToken) {}

TIniPlus::~TIniPlus() = default;

void TIniPlus::LoadStream(const std::string& text, bool replaceRet) {
  // The sections are read into a map of their own that replaces the old one at the end: the
  // text may be a value of one of the old sections.
  std::map<std::string, RecordList> read;
  std::string_view body = StrUtil::TrimExView(text);
  std::string replaced;
  if (replaceRet) {
    replaced = iniplus::ReplaceRawLineBreaks(std::string(body), crToken, lfToken);
    body = replaced;
  }
  std::string name;
  RecordList collected;
  std::string unescaped;
  // Tokens begin with '<': a text without one needs no line looked at for them.
  const bool tokens = body.find('<') != npos;
  auto readLine = [&](std::string_view line) {
    line = textsplit::TrimSpaces(line);
    if (tokens && line.find('<') != npos) {
      unescaped =
          kLfTokenOfItsOwn ? linebreak::Unescape(line) : StrUtil::Replace(std::string(line), crToken, "\r\n");
      line = unescaped;
    }
    if (line.empty() || line[0] == ';' || line[0] == '#') return;
    if (line[0] == '[' && line.back() == ']') {
      // Records read under no name wait for the next named header.
      if (!name.empty()) {
        read[name] = std::move(collected);
        collected.clear();
      }
      name.assign(line.substr(1, line.size() - 2));
      return;
    }
    ParseRecordLine(line, collected.emplace_back(), fieldSeparator);
  };
  if (kLinesEndAtLf) {
    textsplit::ForEachLine(body, true, readLine);
  } else {
    textsplit::ForEachSeparated(body, lineSeparator, readLine);
  }
  if (!name.empty() && !collected.empty()) read[name] = std::move(collected);
  sections.swap(read);
}

// The writers count their text and build it in one string.
std::string TIniPlus::ToStream() const {
  size_t size = 0;
  for (const auto& [name, records] : sections) {
    size += name.size() + 2 + lineSeparator.size() +
            textbuild::RecordsSizeEstimate(records, fieldSeparator.size(), lineSeparator.size());
  }
  textbuild::TextBuilder out(size);
  for (const auto& [name, records] : sections) {
    out += '[';
    out += name;
    out += ']';
    out += lineSeparator;
    AppendRecordLines(out, records, fieldSeparator, lineSeparator, crToken, lfToken);
  }
  return out.Finish();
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

// Both readers read into a local container moved in at the end: the text may be an element
// of out.
void TIniPlus::ParseString(const std::string& text, const std::string& separator, StringList& out) {
  StringList pieces;
  textsplit::ForEachSeparated(text, separator,
                              [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
  out = std::move(pieces);
}

void TIniPlus::ParseString(const std::string& text, Record& out, const std::string& separator) {
  Record record;
  ParseRecordLine(text, record, separator);
  out = std::move(record);
}

std::string TIniPlus::ToString(const RecordList& records, const std::string& fieldSeparator,
                               const std::string& lineSeparator) const {
  textbuild::TextBuilder out(
      textbuild::RecordsSizeEstimate(records, fieldSeparator.size(), lineSeparator.size()));
  AppendRecordLines(out, records, fieldSeparator, lineSeparator, crToken, lfToken);
  return out.Finish();
}

std::string TIniPlus::ToString(const Record& record, const std::string& separator, bool trailing) const {
  std::string line;
  AppendRecord(line, record, separator, trailing, crToken, lfToken);
  return line;
}
