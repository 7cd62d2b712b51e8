// The part of STLUtil that only QVBaseV1 holds.

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include "platform/paths.h"
#include "text/recordtext.h"
#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/internal/stlutil.h"
#include "util/stlutil.h"
#include "util/stringbuffer.h"
#include "util/strutil.h"

namespace STLUtil {

namespace {

using internal::FieldMatches;
using internal::FindField;

// The field's value, the empty text when the record lacks it.
std::string_view FieldOrEmpty(const StringMap& record, const std::string& key) {
  // FindField yields null for a missing key; the view then stays empty, otherwise it points into
  // the record's own string and lasts only as long as that entry.
  const std::string* field = FindField(record, key);
  return field != nullptr ? std::string_view(*field) : std::string_view();
}

// True when the text trimmed of spaces is empty.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Appends to table without clearing it, which is why each caller passes a fresh local table. With
// " ;" and "\r\n", "a ;b\r\n\r\nc" gives the rows {a, b} and {c}.
void ParseTableText(std::string_view text, std::string_view columnSeparator, std::string_view rowSeparator,
                    StringTable& table) {
  textsplit::ForEachSeparated(text, rowSeparator, [&](std::string_view piece) {
    // A row separator after the last row, as the table writer puts, leaves an empty last piece;
    // skipping it keeps that from becoming an empty row.
    if (piece.empty()) return;
    StringList& row = table.emplace_back();
    textsplit::ForEachSeparated(piece, columnSeparator,
                                [&row](std::string_view cell) { row.emplace_back(cell); });
  });
}

// The set of names in a text of names separated by ','. The names are copied: the text may be
// a value of the map being filtered.
std::unordered_set<std::string> NameSet(const std::string& names) {
  std::unordered_set<std::string> set;
  textsplit::ForEachSeparated(names, ",", [&set](std::string_view name) { set.emplace(name); });
  return set;
}

void KeepNamedKeys(StringMap& map, const std::unordered_set<std::string>& names) {
  for (auto it = map.begin(); it != map.end();) {
    // erase hands back the next iterator, so the loop never steps from an erased element.
    it = names.count(it->first) != 0 ? std::next(it) : map.erase(it);
  }
}

// Block sizes of the buffer of the writers that build their text in a TStringBuffer.
constexpr int32_t kBufferFirstBlock = 5120;
constexpr int32_t kBufferStep = 3072;

}  // namespace

std::string ToString(const RecordList& records, const StringMap& header, const std::string& fieldSeparator,
                     const std::string& recordSeparator) {
  // The capacity counts the '#', the header's map text and its record separator, plus an estimate
  // for the records.
  textbuild::TextBuilder out(
      1 + textbuild::PairsSize(header, fieldSeparator.size()) + recordSeparator.size() +
      textbuild::RecordsSizeEstimate(records, fieldSeparator.size(), recordSeparator.size()));
  if (!header.empty()) {
    out += '#';
    // No trailing field separator here: the record separator alone ends the header line.
    internal::AppendMapText(out, header, fieldSeparator, false);
    out += recordSeparator;
  }
  internal::AppendRecordsText(out, records, fieldSeparator, recordSeparator);
  return out.Finish();
}

std::string ToString(const StringTable& table, const std::string& columnSeparator,
                     const std::string& rowSeparator) {
  TStringBuffer out(kBufferFirstBlock, kBufferStep);
  for (const StringList& row : table) {
    // Column separators go only between cells, but every row, the last included, gets a row
    // separator. An empty row gives just "\r\n", which the table reader then skips.
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out.Append(columnSeparator);
      out.Append(row[i]);
    }
    out.Append(rowSeparator);
  }
  return out.ToString();
}

std::string ToString_ReplaceReturn(const RecordList& records, const std::string& replacement) {
  TStringBuffer out(kBufferFirstBlock, kBufferStep);
  for (const StringMap& record : records) {
    for (const auto& [key, value] : record) {
      out.Append(key);
      out.Append('=');
      // Replace runs only when a value holds CR LF. A lone CR or LF and all keys are written
      // unchanged.
      out.Append(value.find("\r\n") == std::string::npos ? value
                                                         : StrUtil::Replace(value, "\r\n", replacement));
      // Unlike the map writer, every pair is followed by the field separator, the last one
      // included.
      out.Append(recordtext::kFieldSeparator);
    }
    out.Append("\r\n");
  }
  return out.ToString();
}

StringMap UpperCase(const StringMap& map) {
  StringMap result;
  // Keys come in byte order, so of "A" and "a" the value of "a" is assigned last: {A=1, a=2} gives
  // {A=2}.
  for (const auto& [key, value] : map) result.insert_or_assign(StrUtil::UpperCase(key), value);
  return result;
}

// The readers read into local containers and move them into the outputs at the end (see
// util/stlutil.cpp).

void ParseString(const std::string& text, StringTable& table, const std::string& columnSeparator,
                 const std::string& rowSeparator) {
  // Parsing into a local table means an exception leaves the caller's table as it was.
  StringTable rows;
  ParseTableText(text, columnSeparator, rowSeparator, rows);
  table = std::move(rows);
}

void ParseString(const std::string& text, RecordList& records, StringMap& header,
                 const std::string& fieldSeparator, const std::string& recordSeparator) {
  RecordList readRecords;
  StringMap readHeader;
  const std::string_view all = text;
  // Without a leading '#' the whole text is records; an empty text gives none.
  if (all.empty() || all.front() != '#') {
    internal::ParseRecordsText(all, fieldSeparator, recordSeparator, readRecords);
  } else if (!recordSeparator.empty()) {
    const size_t end = textsplit::FindPattern(all, recordSeparator, 0);
    if (end != std::string_view::npos) {
      // The header text runs from after the '#' to the separator: for "#v=1\r\na=b\r\n" end is 4,
      // the header text is "v=1" and the records start at offset 6.
      internal::ParseMapText(all.substr(1, end - 1), fieldSeparator, readHeader);
      internal::ParseRecordsText(all.substr(end + recordSeparator.size()), fieldSeparator, recordSeparator,
                                 readRecords);
    }
  }
  // Both outputs are assigned even when nothing was read, so they always end cleared or replaced.
  records = std::move(readRecords);
  header = std::move(readHeader);
}

void ParseString(const std::string& text, StringTable& table, StringList& header,
                 const std::string& columnSeparator, const std::string& rowSeparator) {
  StringTable readTable;
  StringList readHeader;
  const std::string_view all = text;
  size_t end = std::string_view::npos;
  // A '#' first line without a row separator is not a header: it stays in the table, as a row
  // whose first cell starts with '#'.
  if (!all.empty() && all.front() == '#' && !rowSeparator.empty()) {
    end = textsplit::FindPattern(all, rowSeparator, 0);
  }
  if (end == std::string_view::npos) {
    ParseTableText(all, columnSeparator, rowSeparator, readTable);
  } else {
    textsplit::ForEachSeparated(all.substr(1, end - 1), columnSeparator,
                                [&readHeader](std::string_view name) { readHeader.emplace_back(name); });
    ParseTableText(all.substr(end + rowSeparator.size()), columnSeparator, rowSeparator, readTable);
  }
  table = std::move(readTable);
  header = std::move(readHeader);
}

std::string GetSplitPart(const std::string& text, int32_t index, const std::string& separator) {
  // at is 64-bit, so counting pieces never overflows before it is compared with the 32-bit index.
  if (index < 0) return std::string();
  int64_t at = 0;
  std::string part;
  // Every piece is walked, but at equals index just once; an index past the last piece leaves part
  // empty.
  textsplit::ForEachSeparated(text, separator, [&](std::string_view piece) {
    if (at++ == index) part = piece;
  });
  return part;
}

int32_t IndexOf(const StringList& list, const std::string& value) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == value) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t IndexOf(const RecordList& records, const std::string& key1, const std::string& value1,
                const std::string& key2, const std::string& value2) {
  for (size_t i = 0; i < records.size(); ++i) {
    // A missing field reads as empty, so an empty value1 or value2 matches records that lack that
    // key.
    if (FieldOrEmpty(records[i], key1) == value1 && FieldOrEmpty(records[i], key2) == value2) {
      return static_cast<int32_t>(i);
    }
  }
  return -1;
}

int32_t Count(const RecordList& records, const std::string& key, const std::string& value, bool exact) {
  int32_t count = 0;
  for (const StringMap& record : records) {
    // A record lacking key is tested as the empty text.
    if (FieldMatches(FieldOrEmpty(record, key), value, exact)) ++count;
  }
  return count;
}

// Values are scanned in key order: {a=x, b=x} searched for "x" gives "a".
std::string GetKey(StringMap map, const std::string& value) {
  for (const auto& [key, stored] : map) {
    if (stored == value) return key;
  }
  return std::string();
}

void GetKeyValueList(StringMap map, StringList& keys, StringList& values) {
  keys.clear();
  values.clear();
  keys.reserve(map.size());
  values.reserve(map.size());
  for (auto& [key, value] : map) {
    keys.push_back(key);
    // Values can be moved out because map is this call's own copy; keys are const in a map and
    // must be copied.
    values.push_back(std::move(value));
  }
}

void AddProperty(StringMap& target, const StringMap& source) {
  // Adding a map to itself would change nothing, so it returns at once.
  if (&target == &source) return;
  for (const auto& [key, value] : source) target.insert_or_assign(key, value);
}

void AddProperty(RecordList& target, const RecordList& source) {
  // Records past the shorter list are left alone: a target of 3 and a source of 5 merge records 0
  // to 2 only.
  const size_t count = std::min(target.size(), source.size());
  for (size_t i = 0; i < count; ++i) AddProperty(target[i], source[i]);
}

bool IsExist(const RecordList& records, const std::string& key, const std::string& value, int32_t skipIndex) {
  for (size_t i = 0; i < records.size(); ++i) {
    // Compared in 64 bits, so a skipIndex of -1 or past the end skips no record.
    if (static_cast<int64_t>(i) == skipIndex) continue;
    const std::string* field = FindField(records[i], key);
    // Unlike the IndexOf here, a missing field never matches, even when value is empty.
    if (field != nullptr && *field == value) return true;
  }
  return false;
}

bool IsRepeated(const RecordList& records, const std::string& key) {
  // The views point into the records' strings, which stay unchanged for the whole loop.
  std::unordered_set<std::string_view> seen;
  for (const StringMap& record : records) {
    const std::string* field = FindField(record, key);
    // Missing fields and empty values never count as repeats.
    if (field == nullptr || field->empty()) continue;
    if (!seen.insert(*field).second) return true;
  }
  return false;
}

// Vector and map equality compare the sizes first, then each element in order: keys and values
// alike.
bool IsDifferent(const RecordList& a, const RecordList& b) { return a != b; }

bool IsDifferent(const StringMap& a, const StringMap& b) { return a != b; }

void FilterKeys(StringMap& map, const StringMap& keep) {
  // Filtering a map by itself would keep every key, so it returns at once.
  if (&map == &keep) return;
  for (auto it = map.begin(); it != map.end();) {
    it = keep.count(it->first) != 0 ? std::next(it) : map.erase(it);
  }
}

void FilterKeys(StringMap& map, const std::string& keyNames) { KeepNamedKeys(map, NameSet(keyNames)); }

void FilterKeys(RecordList& records, const std::string& keyNames) {
  // The name set is built once and shared by every record.
  const std::unordered_set<std::string> names = NameSet(keyNames);
  for (StringMap& record : records) KeepNamedKeys(record, names);
}

void VecPropToVs2D(const RecordList& records, StringTable& table, const std::string& columnNames,
                   const std::string& separator) {
  StringList columns;
  textsplit::ForEachSeparated(columnNames, separator,
                              [&columns](std::string_view name) { columns.emplace_back(name); });
  table.reserve(table.size() + records.size() + 1);
  // The header row is a copy, since columns is still needed to pick each record's cells.
  table.push_back(columns);
  for (const StringMap& record : records) {
    StringList& row = table.emplace_back();
    row.reserve(columns.size());
    // With columns "a,b", the record {a=1} gives the row {"1", ""}.
    for (const std::string& column : columns) row.emplace_back(FieldOrEmpty(record, column));
  }
}

void Vs2DToVecProp(const StringTable& table, RecordList& records) {
  // Rows {"#"}, {" "}, {"id", "name"}: the first two are passed over and the third names the
  // columns.
  size_t row = 0;
  // A row without cells cannot name the columns.
  while (row < table.size() &&
         (table[row].empty() || IsBlank(table[row][0]) || StrUtil::Trim(table[row][0]) == "#")) {
    ++row;
  }
  // Without a row that names the columns, nothing is appended.
  if (row == table.size()) return;
  const StringList& header = table[row];
  for (++row; row < table.size(); ++row) {
    const StringList& cells = table[row];
    StringMap record;
    // Cells past the header are ignored, and header columns past the row's cells give no field.
    const size_t count = std::min(cells.size(), header.size());
    for (size_t i = 0; i < count; ++i) {
      // For a repeated column name the later column wins: header {a, a} and cells {1, 2} give a=2.
      if (!IsBlank(cells[i])) record.insert_or_assign(header[i], cells[i]);
    }
    // A row whose cells are all blank adds no record.
    if (!record.empty()) records.push_back(std::move(record));
  }
}

bool SaveProp(const std::string& path, const StringMap& map) {
  // The map writer with "\r\n" and no trailing separator gives the CR LF joined lines.
  return platform::ReplaceWholeFile(path, ToString(map, "\r\n", false));
}

bool LoadProp(const std::string& path, StringMap& map, bool create) {
  std::string text;
  // Creation is attempted only when the read fails and create is set; the call goes on to parse
  // only when one of the two succeeds.
  if (!platform::ReadWholeFile(path, text) && !(create && platform::CreateEmptyFile(path))) return false;
  // ParseString clears map first, so the map ends up holding only the file's pairs, and of a key
  // repeated in the file the later value counts.
  ParseString(text, map, "\r\n");
  return true;
}

}  // namespace STLUtil
