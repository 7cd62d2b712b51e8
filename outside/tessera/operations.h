// What the store does for each of its entry points, in C++ terms: typed scalars, and the
// composite values in the text forms in which they cross the library's boundary.
//
// Text forms (util/stlutil.h; line breaks inside names and values travel as tokens):
//   map          "name=value ;name=value" in name order
//   list         in: items joined by CR LF; out: items joined by " ;"
//   table        each record in map form followed by CR LF
//   INI area     INI text (core/ini.h), answered as it was written
//   record area  record text (core/iniplus.h), answered as it was written
// Item and section questions are answered by areas.h. Reading a key that holds nothing fails
// with "no such key"; an absent map item, list or table index fails only for an index, an
// absent item, section or entry answers the empty text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "outside/tessera/store.h"
#include "outside/tessera/values.h"

namespace tessera::operations {

// Scalars of kind V (values.h).
template <class V>
Failure Get(std::string_view key, typename V::Type& out) {
  return Store::Instance().Read(key, [&](const Value& value) { return ReadAs<V>(value, out); });
}
template <class V>
void Set(std::string_view key, typename V::Type value) {
  Store::Instance().Put(key, V{std::move(value)});
}
template <class V>
bool Has(std::string_view key) {
  return Store::Instance().Holds(key, V::kKind);
}
template <class V>
Failure Remove(std::string_view key) {
  return Store::Instance().Remove(key, V::kKind);
}

Failure GetMap(std::string_view key, std::string& text);
void SetMap(std::string_view key, const std::string& text);
Failure GetMapItem(std::string_view key, const std::string& item, std::string& value);
void SetMapItem(std::string_view key, const std::string& item, std::string value);
// Empties the map (a key holding none gets an empty one).
void ResetMap(std::string_view key);

Failure GetList(std::string_view key, std::string& text);
void SetList(std::string_view key, const std::string& text);
Failure GetListItem(std::string_view key, int32_t index, std::string& item);
void AddListItem(std::string_view key, std::string item);
void ResetList(std::string_view key);

Failure GetTable(std::string_view key, std::string& text);
void SetTable(std::string_view key, const std::string& text);
// The record at index in map form.
Failure GetTableRecord(std::string_view key, int32_t index, std::string& text);
// Appends the record of a map-form text.
void AddTableRecord(std::string_view key, const std::string& text);
void ResetTable(std::string_view key);

Failure GetIni(std::string_view key, std::string& text);
void SetIni(std::string_view key, std::string text);
Failure GetIniSection(std::string_view key, const std::string& section, std::string& text);
Failure GetIniValue(std::string_view key, const std::string& section, const std::string& name,
                    std::string& text);
Failure GetIniKey(std::string_view key, const std::string& section, const std::string& value,
                  std::string& text);
Failure GetIniChildren(std::string_view key, const std::string& section, std::string& text);

Failure GetRecordArea(std::string_view key, std::string& text);
void SetRecordArea(std::string_view key, std::string text);
Failure GetRecords(std::string_view key, const std::string& section, std::string& text);

}  // namespace tessera::operations
