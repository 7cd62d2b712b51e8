// Internal, not part of the API: building blocks shared by the STLUtil sources
// (util/stlutil*.cpp).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "text/textbuilder.h"
#include "text/textsplit.h"
#include "util/stlutil.h"

namespace STLUtil::internal {

// Reads a map text into map, which is not cleared first.
void ParseMapText(std::string_view text, std::string_view separator, StringMap& map);
// Reads a record-list text and appends its records.
void ParseRecordsText(std::string_view text, std::string_view fieldSeparator,
                      std::string_view recordSeparator, RecordList& records);

// Appends the map text of map.
void AppendMapText(textbuild::TextBuilder& out, const StringMap& map, const std::string& separator,
                   bool trailing);
// Appends the record-list text of records.
void AppendRecordsText(textbuild::TextBuilder& out, const RecordList& records,
                       const std::string& fieldSeparator, const std::string& recordSeparator);

// The value stored under key, or nullptr; never inserts.
inline const std::string* FindField(const StringMap& record, const std::string& key) {
  auto it = record.find(key);
  return it == record.end() ? nullptr : &it->second;
}

// True when field equals value (exact) or contains it (on a character boundary when the
// value can start on a trail byte).
bool FieldMatches(std::string_view field, std::string_view value, bool exact);

}  // namespace STLUtil::internal
