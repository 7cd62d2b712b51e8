#include "bridges/storetext.h"

namespace storetext {

namespace {

const std::string kFieldSeparator = " ;";
const std::string kLineSeparator = "\r\n";

}  // namespace

std::string MapText(const STLUtil::StringMap& map) { return STLUtil::ToString(map, kFieldSeparator, false); }

std::string ListText(const STLUtil::StringList& list) {
  return STLUtil::ToString(list, kLineSeparator, false);
}

std::string RecordListText(const STLUtil::RecordList& records) {
  return STLUtil::ToString(records, kFieldSeparator, kLineSeparator);
}

void ReadMap(const std::string& text, STLUtil::StringMap& map) {
  STLUtil::ParseString(text, map, kFieldSeparator);
}

void ForEachMapItem(const std::string& text,
                    const std::function<void(std::string_view name, std::string_view value)>& item) {
  STLUtil::ForEachMapPair(text, kFieldSeparator, item);
}

void ReadList(const std::string& text, STLUtil::StringList& list) {
  STLUtil::ParseString(text, kFieldSeparator, list);
}

void ReadRecordList(const std::string& text, STLUtil::RecordList& records) {
  STLUtil::ParseString(text, records, kFieldSeparator, kLineSeparator);
}

void ReadChildren(const std::string& text, STLUtil::StringList& children) {
  STLUtil::ParseString(text, kLineSeparator, children);
}

void ReadSection(const std::string& text, QVProperty& record) { record.ParseString(text, kFieldSeparator); }

}  // namespace storetext
