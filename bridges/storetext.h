// The text forms in which composite values cross into and out of the shared store
// (bridges/storeclient.h), written and read by the system's own list and map texts
// (util/stlutil.h), which carry line breaks inside names and values as tokens:
//
//   form          written                                      read
//   map           "name=value" pairs in name order, joined by  pairs separated by " ;"
//                 " ;", none after the last
//   list          items joined by CR LF, none after the last   items separated by " ;"
//   record list   each record in map form, then CR LF          lines separated by CR LF,
//                                                              empty ones skipped, each a map
//   children      (the store writes them)                      items separated by CR LF
//
// A list written and read back loses nothing only because the store answers lists in the
// " ;" form whatever form they came in; an item holding " ;" comes back in two. QVBase only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the store's text forms belong to QVBase only"
#endif

#include "core/qvproperty.h"
#include "util/stlutil.h"

namespace storetext {

std::string MapText(const STLUtil::StringMap& map);
std::string ListText(const STLUtil::StringList& list);
std::string RecordListText(const STLUtil::RecordList& records);

// Each reader clears its output first. An empty text gives an empty map or record list, and a
// list of one empty item.
void ReadMap(const std::string& text, STLUtil::StringMap& map);
// The items of a map text handed to item(name, value) in name order, without building the map.
void ForEachMapItem(const std::string& text,
                    const std::function<void(std::string_view name, std::string_view value)>& item);
void ReadList(const std::string& text, STLUtil::StringList& list);
void ReadRecordList(const std::string& text, STLUtil::RecordList& records);
void ReadChildren(const std::string& text, STLUtil::StringList& children);
// A section's pairs in map form read into a record (QVProperty::ParseString: names and values
// trimmed; an empty text leaves the record as it was).
void ReadSection(const std::string& text, QVProperty& record);

}  // namespace storetext
