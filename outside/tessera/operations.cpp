/*
 * Implements the composite-value operations on top of Store. Each getter goes through Answer,
 * which runs inside Store::Read under the store's lock. It fails with "no such key" for a missing
 * key and with NotA for another kind, and otherwise formats the value there. Each setter parses
 * its text into a fresh value and replaces the key through Put. Item adds and resets go through
 * Store::Update instead, which first gives the key an empty value of the kind when it holds none
 * or holds another kind.
 */
#include "outside/tessera/operations.h"

#include <utility>

#include "util/stlutil.h"

namespace tessera::operations {

namespace {

// Failure text for a list or table index below zero, or at or past the item count.
const char kNoIndex[] = "index out of range";

// Runs answer(const V::Type&) on the key's value when it is a V.
template <class V, class F>
Failure Answer(std::string_view key, F&& answer) {
  // The callback runs with the store's lock held, so answer must not call back into the store.
  return Store::Instance().Read(key, [&](const Value& value) -> Failure {
    const V* typed = std::get_if<V>(&value);
    if (typed == nullptr) return NotA(V::kKind);
    return answer(typed->value);
  });
}

// Sets text to answer(const V::Type&) when the key holds a V.
template <class V, class F>
Failure AnswerText(std::string_view key, std::string& text, F&& answer) {
  // text is assigned only on success. On a missing key or a value of another kind it keeps
  // whatever the caller left in it.
  return Answer<V>(key, [&](const auto& value) -> Failure {
    text = answer(value);
    return std::nullopt;
  });
}

// Answers item index of a list or table through write(item).
template <class V, class F>
Failure AnswerItem(std::string_view key, int32_t index, F&& write) {
  return Answer<V>(key, [&](const auto& items) -> Failure {
    // The negative check comes before the cast, so -1 cannot wrap to a huge size_t. With 3 items,
    // indexes 0 to 2 answer, while 3 and -1 both fail.
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return std::string(kNoIndex);
    write(items[static_cast<size_t>(index)]);
    return std::nullopt;
  });
}

}  // namespace

Failure GetMap(std::string_view key, std::string& text) {
  return AnswerText<MapValue>(key, text, [&](const STLUtil::StringMap& map) {
    return STLUtil::ToString(map, kFieldSeparator, false);
  });
}

void SetMap(std::string_view key, const std::string& text) {
  MapValue map;
  // The whole text is parsed before Put, so parsing never holds the store's lock.
  STLUtil::ParseString(text, map.value, kFieldSeparator);
  // Put replaces the key whatever kind it held, so SetMap on a list key drops the list.
  Store::Instance().Put(key, std::move(map));
}

Failure GetMapItem(std::string_view key, const std::string& item, std::string& value) {
  // Succeeds whenever the key holds a map; the item's answer comes from STLUtil::GetValue.
  return AnswerText<MapValue>(key, value,
                              [&](const STLUtil::StringMap& map) { return STLUtil::GetValue(map, item); });
}

void SetMapItem(std::string_view key, const std::string& item, std::string value) {
  // Through Update, setting an item on a key that holds a list first replaces the list with an
  // empty map.
  Store::Instance().Update<MapValue>(key, [&](STLUtil::StringMap& map) { map[item] = std::move(value); });
}

void ResetMap(std::string_view key) {
  // Like ResetMap, this also turns a key of another kind into an empty map.
  Store::Instance().Update<MapValue>(key, [](STLUtil::StringMap& map) { map.clear(); });
}

Failure GetList(std::string_view key, std::string& text) {
  return AnswerText<ListValue>(key, text, [&](const STLUtil::StringList& list) {
    return STLUtil::ToString(list, kFieldSeparator, false);
  });
}

void SetList(std::string_view key, const std::string& text) {
  ListValue list;
  // Items are split on kLineSeparator here, while GetList joins them with kFieldSeparator.
  STLUtil::ParseString(text, kLineSeparator, list.value);
  Store::Instance().Put(key, std::move(list));
}

Failure GetListItem(std::string_view key, int32_t index, std::string& item) {
  // The item is copied out under the lock; the stored list is left unchanged.
  return AnswerItem<ListValue>(key, index, [&](const std::string& found) { item = found; });
}

void AddListItem(std::string_view key, std::string item) {
  // An item added to a key of another kind becomes the only item of a new list.
  Store::Instance().Update<ListValue>(key,
                                      [&](STLUtil::StringList& list) { list.push_back(std::move(item)); });
}

void ResetList(std::string_view key) {
  Store::Instance().Update<ListValue>(key, [](STLUtil::StringList& list) { list.clear(); });
}

Failure GetTable(std::string_view key, std::string& text) {
  return AnswerText<TableValue>(key, text, [&](const STLUtil::RecordList& records) {
    return STLUtil::ToString(records, kFieldSeparator, kLineSeparator);
  });
}

void SetTable(std::string_view key, const std::string& text) {
  TableValue table;
  // Records are split on kLineSeparator, and each record's fields on kFieldSeparator.
  STLUtil::ParseString(text, table.value, kFieldSeparator, kLineSeparator);
  Store::Instance().Put(key, std::move(table));
}

Failure GetTableRecord(std::string_view key, int32_t index, std::string& text) {
  // A record is answered in the same text form as GetMap.
  return AnswerItem<TableValue>(key, index, [&](const STLUtil::StringMap& record) {
    text = STLUtil::ToString(record, kFieldSeparator, false);
  });
}

void AddTableRecord(std::string_view key, const std::string& text) {
  STLUtil::StringMap record;
  // The record is parsed before Update takes the lock, so only the append runs under it.
  STLUtil::ParseString(text, record, kFieldSeparator);
  Store::Instance().Update<TableValue>(
      key, [&](STLUtil::RecordList& records) { records.push_back(std::move(record)); });
}

void ResetTable(std::string_view key) {
  Store::Instance().Update<TableValue>(key, [](STLUtil::RecordList& records) { records.clear(); });
}

Failure GetIni(std::string_view key, std::string& text) {
  // Answers the area's own text as stored, not a re-serialised form.
  return AnswerText<IniValue>(key, text, [&](const IniArea& area) { return area.Text(); });
}

void SetIni(std::string_view key, std::string text) {
  // The IniArea is built from the moved text before Put takes the lock.
  Store::Instance().Put(key, IniValue{IniArea(std::move(text))});
}

Failure GetIniSection(std::string_view key, const std::string& section, std::string& text) {
  // Section, value, key and children questions are answered by IniArea under the lock. A failure
  // here comes only from the key, never from the section.
  return AnswerText<IniValue>(key, text, [&](const IniArea& area) { return area.Section(section); });
}

Failure GetIniValue(std::string_view key, const std::string& section, const std::string& name,
                    std::string& text) {
  return AnswerText<IniValue>(key, text, [&](const IniArea& area) { return area.Value(section, name); });
}

Failure GetIniKey(std::string_view key, const std::string& section, const std::string& value,
                  std::string& text) {
  return AnswerText<IniValue>(key, text, [&](const IniArea& area) { return area.Key(section, value); });
}

Failure GetIniChildren(std::string_view key, const std::string& section, std::string& text) {
  return AnswerText<IniValue>(key, text, [&](const IniArea& area) { return area.Children(section); });
}

Failure GetRecordArea(std::string_view key, std::string& text) {
  return AnswerText<RecordsValue>(key, text, [&](const RecordArea& area) { return area.Text(); });
}

void SetRecordArea(std::string_view key, std::string text) {
  // Like SetIni, the area is built outside the lock and replaces the key whatever it held.
  Store::Instance().Put(key, RecordsValue{RecordArea(std::move(text))});
}

Failure GetRecords(std::string_view key, const std::string& section, std::string& text) {
  // Answers the named section's records as RecordArea gives them, under the store's lock.
  return AnswerText<RecordsValue>(key, text, [&](const RecordArea& area) { return area.Records(section); });
}

}  // namespace tessera::operations
