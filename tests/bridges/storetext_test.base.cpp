/*
 * Checks the text forms that storetext writes and reads, with no library loaded. Maps are "
 * ;"-joined key=value pairs, lists go in joined by CR LF and are read back from " ;", record lists
 * are one CR LF-ended line per record, and sections are parsed into property records.
 */
#include "bridges/storetext.h"

#include <gtest/gtest.h>

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

TEST(StoreTextTest, WrittenForms) {
  // Pairs come out in key order, whatever order the initializer gives them in.
  EXPECT_EQ(storetext::MapText({{"MAXSIZE", "2000000"}, {"ID", "NotLogin"}}), "ID=NotLogin ;MAXSIZE=2000000");
  EXPECT_EQ(storetext::MapText({}), "");
  EXPECT_EQ(storetext::ListText({"a", "b"}), "a\r\nb");
  // A CR LF inside an element is escaped so that it cannot split the list.
  EXPECT_EQ(storetext::ListText({"x\r\ny"}), "x<+Rx7Ytsc/>y");
  EXPECT_EQ(storetext::RecordListText({{{"A", "1"}, {"B", "2"}}, {{"A", "3"}}}), "A=1 ;B=2\r\nA=3\r\n");
  EXPECT_EQ(storetext::RecordListText({}), "");
}

TEST(StoreTextTest, ReadForms) {
  StringMap map = {{"stale", "1"}};
  // Reading replaces the map's content, dropping stale, and turns the escape back into LF.
  storetext::ReadMap("ID=NotLogin ;NOTE=a<+Nx7Ytsc/>b", map);
  EXPECT_EQ(map, (StringMap{{"ID", "NotLogin"}, {"NOTE", "a\nb"}}));
  storetext::ReadMap("", map);
  EXPECT_TRUE(map.empty());

  StringList list;
  storetext::ReadList("a ;b", list);
  EXPECT_EQ(list, (StringList{"a", "b"}));
  storetext::ReadList("", list);
  // Empty text yields one empty element, not an empty list.
  EXPECT_EQ(list, StringList{""});

  RecordList records;
  // The blank line between the records yields no record.
  storetext::ReadRecordList("A=1 ;B=2\r\n\r\nA=3\r\n", records);
  EXPECT_EQ(records, (RecordList{{{"A", "1"}, {"B", "2"}}, {{"A", "3"}}}));

  StringList children;
  storetext::ReadChildren("0101\r\n0102", children);
  EXPECT_EQ(children, (StringList{"0101", "0102"}));

  QVProperty record;
  record["kept"] = "1";
  storetext::ReadSection("", record);
  EXPECT_EQ(record.GetValue("kept"), "1");
  // Non-empty text replaces the record, dropping kept, and trims the spaces around keys and
  // values; empty text left the record untouched.
  storetext::ReadSection(" 11 = Beijing ;12=Tianjin", record);
  EXPECT_EQ(record.size(), 2u);
  EXPECT_EQ(record.GetValue("11"), "Beijing");
}

}  // namespace
