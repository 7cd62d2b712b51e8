/*
 * Converts maps, lists and record lists to and from the store's text forms by handing each to the
 * STLUtil writer or parser with the field separator, the line separator or both; each function is
 * a single call and they share no state.
 */
#include "bridges/storetext.h"

namespace storetext {

std::string MapText(const STLUtil::StringMap& map) { return STLUtil::ToString(map, g_FieldSeparator, false); }

std::string ListText(const STLUtil::StringList& list) {
  return STLUtil::ToString(list, g_LineSeparator, false);
}

std::string RecordListText(const STLUtil::RecordList& records) {
  return STLUtil::ToString(records, g_FieldSeparator, g_LineSeparator);
}

void ReadMap(const std::string& text, STLUtil::StringMap& map) {
  STLUtil::ParseString(text, map, g_FieldSeparator);
}

void ForEachMapItem(const std::string& text,
                    const std::function<void(std::string_view name, std::string_view value)>& item) {
  STLUtil::ForEachMapPair(text, g_FieldSeparator, item);
}

// This splits on the field separator, not the line separator that ListText joins with, because the
// store hands lists back in the field form.
void ReadList(const std::string& text, STLUtil::StringList& list) {
  STLUtil::ParseString(text, g_FieldSeparator, list);
}

void ReadRecordList(const std::string& text, STLUtil::RecordList& records) {
  STLUtil::ParseString(text, records, g_FieldSeparator, g_LineSeparator);
}

void ReadChildren(const std::string& text, STLUtil::StringList& children) {
  STLUtil::ParseString(text, g_LineSeparator, children);
}

void ReadSection(const std::string& text, QVProperty& record) { record.ParseString(text, g_FieldSeparator); }

}  // namespace storetext
