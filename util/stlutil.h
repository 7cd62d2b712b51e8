// STLUtil: joiners, splitters and small queries over the four container shapes that carry
// parameter lists, records and tables as text.
//
// Text forms (the separators are arguments, typically " ;" between fields and "\r\n" between
// records):
//   list text         elements joined by the separator
//   map text          "key=value" per pair in key order, joined by the separator
//   record-list text  each record's map text followed by the record separator
//   table text        each row's cells joined by the column separator, followed by the row
//                     separator
//   header line       a first line starting with '#' whose rest is a map text (records) or a
//                     list text (tables)
// Readers skip map pieces that are empty, start with ';' or '#', or hold no '='; a key is the
// text before the first '=', neither side is trimmed, and a later key wins.
//
// Splitting never cuts a double-byte character: a separator whose first byte can be a trail
// byte ('|', '\', letters, lead bytes) is only matched on a character boundary. An empty
// separator yields the whole text as one piece. Lookups never change the containers they
// are given: a missing key reads as the empty text.
//
// QVBaseV1 holds and exports the whole group and writes values as they are. QVBase holds the
// subset outside the QV_EDITION_V1 blocks for its own units; its writers write the line
// breaks inside list elements and map values as tokens (CR LF as "<+Rx7Ytsc/>", a remaining
// LF as "<+Nx7Ytsc/>", a lone CR unchanged), its readers turn the tokens back in every piece,
// and its IndexOf passes over records that lack the key.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "edition/export.h"

namespace STLUtil {

using StringList = std::vector<std::string>;
using StringMap = std::map<std::string, std::string>;
using RecordList = std::vector<StringMap>;
using StringTable = std::vector<StringList>;

// Writers.

// The elements joined by separator; with trailing set, one more separator at the end.
QV_V1_API std::string ToString(const StringList& list, const std::string& separator, bool trailing);
// "key=value" per pair in key order, joined by separator; with trailing set, one more
// separator at the end.
QV_V1_API std::string ToString(const StringMap& map, const std::string& separator, bool trailing);
// Each record's map text (no trailing separator) followed by recordSeparator.
QV_V1_API std::string ToString(const RecordList& records, const std::string& fieldSeparator,
                               const std::string& recordSeparator);

// Readers. Each clears its output first.

// The pieces between separators: n separators give n + 1 pieces (an empty text gives one
// empty piece).
QV_V1_API void ParseString(const std::string& text, const std::string& separator, StringList& list);
// The pairs of a map text.
QV_V1_API void ParseString(const std::string& text, StringMap& map, const std::string& separator);
// One record per non-empty piece between record separators (a piece holding only comments
// gives an empty record).
QV_V1_API void ParseString(const std::string& text, RecordList& records, const std::string& fieldSeparator,
                           const std::string& recordSeparator);

// The pairs of a map text in text order, read as ParseString reads them, each handed to
// pair(key, value) (a repeated key comes again: in a map the later value counts). The views
// last for the call only. For a reader that wants a few items of a map without building it.
void ForEachMapPair(const std::string& text, const std::string& separator,
                    const std::function<void(std::string_view key, std::string_view value)>& pair);

// The lines of a text: each LF ends a line and a CR right before it is dropped; the rest after
// the last LF is the last line, also when empty. An empty text gives no line.
void SplitLines(const std::string& text, StringList& lines);

// Queries and changes.

// Index of the first record whose field key equals value (exact set) or contains it (exact
// clear), or -1.
QV_V1_API int32_t IndexOf(const RecordList& records, const std::string& key, const std::string& value,
                          bool exact);
// Copies of every source record appended to target.
QV_V1_API void AddVecProperty(RecordList& target, const RecordList& source);
// The key's value, or the empty text.
QV_V1_API std::string GetValue(const StringMap& map, const std::string& key);

#if QV_EDITION_V1
// The header line (only when header is not empty) followed by the record-list text.
QV_V1_API std::string ToString(const RecordList& records, const StringMap& header,
                               const std::string& fieldSeparator, const std::string& recordSeparator);
// Each row's cells joined by columnSeparator, followed by rowSeparator.
QV_V1_API std::string ToString(const StringTable& table, const std::string& columnSeparator,
                               const std::string& rowSeparator);
// Each record as "key=value ;" per pair in key order, with every CR LF in a value replaced by
// replacement, followed by "\r\n".
QV_V1_API std::string ToString_ReplaceReturn(const RecordList& records, const std::string& replacement);
// A new map with every key upper-cased; of keys that become equal the later one's value wins.
QV_V1_API StringMap UpperCase(const StringMap& map);

// One row per non-empty piece between row separators.
QV_V1_API void ParseString(const std::string& text, StringTable& table, const std::string& columnSeparator,
                           const std::string& rowSeparator);
// A text starting with '#' holds a header line: it is read into header and the rest as records.
// Such a text without a record separator gives nothing.
QV_V1_API void ParseString(const std::string& text, RecordList& records, StringMap& header,
                           const std::string& fieldSeparator, const std::string& recordSeparator);
// A text starting with '#' and holding a row separator has a header line: it is split into
// header and the rest read as a table. Any other text is read whole as a table.
QV_V1_API void ParseString(const std::string& text, StringTable& table, StringList& header,
                           const std::string& columnSeparator, const std::string& rowSeparator);
// The piece at index (from 0) of the text split at separator, or the empty text when index is
// negative or past the last piece.
QV_V1_API std::string GetSplitPart(const std::string& text, int32_t index, const std::string& separator);

// Index of the first element equal to value, or -1.
QV_V1_API int32_t IndexOf(const StringList& list, const std::string& value);
// Index of the first record whose field key1 equals value1 and field key2 equals value2, or -1.
QV_V1_API int32_t IndexOf(const RecordList& records, const std::string& key1, const std::string& value1,
                          const std::string& key2, const std::string& value2);
// Number of records that IndexOf with the same arguments would match.
QV_V1_API int32_t Count(const RecordList& records, const std::string& key, const std::string& value,
                        bool exact);
// The first key in key order whose value equals value, or the empty text. The map comes by
// value, as the business modules' callers pass it.
QV_V1_API std::string GetKey(StringMap map, const std::string& value);
// Clears both lists, then appends every key and its value in key order (the map by value).
QV_V1_API void GetKeyValueList(StringMap map, StringList& keys, StringList& values);
// Sets every pair of source in target (existing keys are overwritten).
QV_V1_API void AddProperty(StringMap& target, const StringMap& source);
// Adds source record i into target record i, for i below both counts.
QV_V1_API void AddProperty(RecordList& target, const RecordList& source);
// True when a record at another index than skipIndex holds key with exactly value.
QV_V1_API bool IsExist(const RecordList& records, const std::string& key, const std::string& value,
                       int32_t skipIndex);
// True when two records hold the same non-empty value under key.
QV_V1_API bool IsRepeated(const RecordList& records, const std::string& key);
// True when the counts differ or some record differs.
QV_V1_API bool IsDifferent(const RecordList& a, const RecordList& b);
// True when the sizes differ or some key or value differs.
QV_V1_API bool IsDifferent(const StringMap& a, const StringMap& b);
// Removes every key that keep does not hold.
QV_V1_API void FilterKeys(StringMap& map, const StringMap& keep);
// Removes every key not named in keyNames (names separated by ',', untrimmed).
QV_V1_API void FilterKeys(StringMap& map, const std::string& keyNames);
// FilterKeys of every record.
QV_V1_API void FilterKeys(RecordList& records, const std::string& keyNames);
// Appends a header row (columnNames split at separator) and per record a row of its values for
// those columns (empty where a record lacks one). The table is not cleared.
QV_V1_API void VecPropToVs2D(const RecordList& records, StringTable& table, const std::string& columnNames,
                             const std::string& separator);
// The first row whose first cell, trimmed of spaces, is neither empty nor "#" names the
// columns; every later row becomes a record of its non-blank cells (untrimmed), appended when
// it holds a field. The record list is not cleared.
QV_V1_API void Vs2DToVecProp(const StringTable& table, RecordList& records);

// Writes the map as "key=value" lines joined by CR LF (none after the last) over the file,
// through a temporary file renamed over it. False when the file could not be written whole;
// the old file is then left as it was.
QV_V1_API bool SaveProp(const std::string& path, const StringMap& map);
// Reads a file of "key=value" lines joined by CR LF into map. With create set, a missing file
// is created empty. False when the file is missing, not a regular file or not read whole; the
// map is then left as it was.
QV_V1_API bool LoadProp(const std::string& path, StringMap& map, bool create);
#endif

}  // namespace STLUtil
