// Round trips of the STLUtil readers, one target per edition: what was read,
// written and read again gives the same containers.
//
// Input: the first byte picks a pair of separators, the rest is the text. The separators are
// the kinds callers pass: none overlaps itself or the other one, so a writer never forms a
// separator across a piece's edge.
//
// Limits of the text forms that the checks leave out, because the writers do not guard them:
// - a record without fields is written as nothing and disappears;
// - a value that ends in a lone lead byte, moved before a separator that can be a trail
//   byte, takes that separator into its character;
// - in QVBase a key read with a line-break token holds a line break, which keys are written
//   with as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/mbcs.h"
#include "util/stlutil.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

struct Separators {
  const char* field;
  const char* record;
};

constexpr Separators kSeparators[] = {
    {" ;", "\r\n"}, {";", "\n"}, {",", "\r\n"}, {"|", "\r\n"}, {"; ", "\n"}, {"\\", "\r\n"},
};

bool EndsWithLoneLeadByte(const std::string& text) {
  size_t last = 0;
  for (size_t i = 0; i < text.size(); i += mbcs::CharLength(text, i)) last = i;
  return !text.empty() && last == text.size() - 1 && mbcs::IsLeadByte(text[last]);
}

// Whether the map can be written and read back whole with the given separator.
bool Writable(const StringMap& map, const std::string& separator) {
  const bool walksCharacters = static_cast<unsigned char>(separator[0]) >= 0x40;
  for (const auto& [key, value] : map) {
    if (!QV_EDITION_V1 && key.find('\n') != std::string::npos) return false;
    if (walksCharacters && EndsWithLoneLeadByte(value)) return false;
  }
  return true;
}

RecordList WithoutEmptyRecords(const RecordList& records) {
  RecordList kept;
  for (const StringMap& record : records) {
    if (!record.empty()) kept.push_back(record);
  }
  return kept;
}

void CheckList(const std::string& text, const std::string& separator) {
  StringList pieces;
  STLUtil::ParseString(text, separator, pieces);
  const std::string written = STLUtil::ToString(pieces, separator, false);
#if QV_EDITION_V1
  Check(written == text);
#endif
  StringList again;
  STLUtil::ParseString(written, separator, again);
  Check(again == pieces);
}

void CheckMap(const std::string& text, const std::string& separator) {
  StringMap map;
  STLUtil::ParseString(text, map, separator);
  // The pairs one by one make the same map, the later value of a key counting.
  StringMap walked;
  STLUtil::ForEachMapPair(text, separator,
                          [&walked](std::string_view key, std::string_view value) { walked[std::string(key)] = value; });
  Check(walked == map);
  if (!Writable(map, separator)) return;
  StringMap again;
  STLUtil::ParseString(STLUtil::ToString(map, separator, true), again, separator);
  Check(again == map);
}

void CheckRecords(const std::string& text, const std::string& field, const std::string& record) {
  RecordList records;
  STLUtil::ParseString(text, records, field, record);
  for (const StringMap& map : records) {
    if (!Writable(map, field)) return;
  }
  RecordList again;
  STLUtil::ParseString(STLUtil::ToString(records, field, record), again, field, record);
  Check(again == WithoutEmptyRecords(records));
}

#if QV_EDITION_V1
void CheckRecordsWithHeader(const std::string& text, const std::string& field, const std::string& record) {
  RecordList records;
  StringMap header;
  STLUtil::ParseString(text, records, header, field, record);
  if (!Writable(header, field)) return;
  for (const StringMap& map : records) {
    if (!Writable(map, field)) return;
  }
  RecordList again;
  StringMap headerAgain;
  STLUtil::ParseString(STLUtil::ToString(records, header, field, record), again, headerAgain, field, record);
  Check(headerAgain == header);
  Check(again == WithoutEmptyRecords(records));
}

void CheckTables(const std::string& text, const std::string& column, const std::string& row) {
  STLUtil::StringTable table;
  STLUtil::ParseString(text, table, column, row);
  STLUtil::StringTable again;
  STLUtil::ParseString(STLUtil::ToString(table, column, row), again, column, row);
  Check(again == table);

  StringList header;
  STLUtil::ParseString(text, again, header, column, row);
  if (!header.empty()) Check(text.starts_with("#" + STLUtil::ToString(header, column, false) + row));
}

void CheckSplitPart(const std::string& text, const std::string& separator) {
  StringList pieces;
  STLUtil::ParseString(text, separator, pieces);
  for (int32_t i = -1; i <= static_cast<int32_t>(pieces.size()) && i < 64; ++i) {
    const bool inside = i >= 0 && i < static_cast<int32_t>(pieces.size());
    Check(STLUtil::GetSplitPart(text, i, separator) == (inside ? pieces[static_cast<size_t>(i)] : ""));
  }
}
#endif

void CheckSplitLines(const std::string& text) {
  StringList lines;
  STLUtil::SplitLines(text, lines);
  size_t breaks = 0;
  for (char c : text) breaks += c == '\n';
  Check(text.empty() ? lines.empty() : lines.size() == breaks + 1);
  for (const std::string& line : lines) Check(line.find('\n') == std::string::npos);
}

int Run(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Separators& pair = kSeparators[data[0] % std::size(kSeparators)];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string field = pair.field;
  const std::string record = pair.record;

  CheckList(text, field);
  CheckList(text, record);
  CheckMap(text, field);
  CheckMap(text, record);
  CheckRecords(text, field, record);
  CheckSplitLines(text);
#if QV_EDITION_V1
  CheckRecordsWithHeader(text, field, record);
  CheckTables(text, field, record);
  CheckSplitPart(text, field);
#endif
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Run(data, size); }
