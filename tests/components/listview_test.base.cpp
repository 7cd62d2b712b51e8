// The list view's forms over QVString, QVStringVector, QVProperty and QVPropertyVector, and
// ClearSelectedAndProperty.
#include <gtest/gtest.h>

#include <string>

#include "components/qvlistview.h"
#include "tests/components/listviewrows.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

using testsupport::RowsOf;

class ListViewRecordsTest : public ::testing::Test {
 protected:
  ListViewRecordsTest() { list_.SetColumns("A:10:L; B:10:L; C:10:L"); }
  TQVListView list_{nullptr};
};

// An empty caption between two others: dropped by the system's types, kept (and skipped) by the
// standard forms, so C comes from column 1 in one and column 2 in the other.
TEST_F(ListViewRecordsTest, CaptionsTextByFamily) {
  list_.Add(QVStringVector("a; b; c", "; ", false));
  const vcl::TListItem* row = list_.Items()->Item(0);
  QVProperty record;
  list_.Get(record, QVString("A; ; C"), row);
  StringMap map;
  list_.Get(map, std::string("A; ; C"), row);
  EXPECT_EQ(record.ToString(" ;", false, true), "A=a ;C=b");
  EXPECT_EQ(map, (StringMap{{"A", "a"}, {"C", "c"}}));
}

TEST_F(ListViewRecordsTest, AddForms) {
  const vcl::TListItem* first = list_.Add(QVStringVector("1; 2; 3; 4", "; ", false));
  EXPECT_EQ(first, list_.Items()->Item(0));
  EXPECT_EQ(list_.Add(QVStringVector()), nullptr);

  // A record under captions: values read without changing the record, the data the record.
  QVProperty record("A=x ;C=z");
  EXPECT_EQ(list_.Add(record, QVString("C; A; Q; B"))->Data(), &record);
  EXPECT_EQ(record.size(), 2u);
  TQVListView bare(nullptr);
  bare.Add(record, QVString("A; C"));
  bare.Add(record, QVStringVector());
  EXPECT_EQ(RowsOf(bare), "x | ");
  EXPECT_EQ(bare.Items()->Item(1)->Data(), &record);

  // A record list: "_index" written, replacing a value, then each record added.
  QVPropertyVector records("A=p ;_index=old\r\nA=q\r\n", " ;", "\r\n");
  list_.Add(records, QVString("_index; A"));
  EXPECT_EQ(list_.AllocBy(), 2);
  EXPECT_EQ(records[0].GetValue("_index"), "0");
  EXPECT_EQ(list_.Items()->Item(3)->Data(), &records[1]);
  EXPECT_EQ(RowsOf(list_), "1,2,3 | z,x, | 0,p | 1,q");
}

TEST_F(ListViewRecordsTest, ReadingAndWriting) {
  list_.SetColumns("A:10:L; :10:L; C:0:L");
  list_.Add(QVStringVector("a0; b0; c0", "; ", false));
  list_.Add(QVStringVector("a1; b1; c1", "; ", false))->SetSelected(true);

  QVPropertyVector records("stale=1", " ;", "\r\n");
  EXPECT_EQ(list_.GetWithCaption(records, true), "A; col1; ");
  EXPECT_EQ(records.ToString(" ;", "\r\n", true), "A=a1 ;C=c1 ;col1=b1\r\n");
  list_.Get(records, QVString("X; Y"), false);
  EXPECT_EQ(records.ToString(" ;", "/", true), "X=a0 ;Y=b0/X=a1 ;Y=b1/");
  records.clear();
  list_.GetCaptions(records, false);
  EXPECT_EQ(records.ToString(" ;", "/", true), "A=A/col1=col1/");

  QVProperty record("kept=1");
  list_.GetSelected(record, QVString("A; B"));
  EXPECT_EQ(record.ToString(" ;", false, true), "A=a1 ;B=b1 ;kept=1");

  QVStringVector values("stale", "; ", false);
  list_.GetByColumn(values, QVString("C"), false);
  EXPECT_EQ(StringList(values.begin(), values.end()), (StringList{"c0", "c1"}));
  list_.GetByColumn(values, 1, true);
  EXPECT_EQ(StringList(values.begin(), values.end()), (StringList{"b1"}));
  list_.GetByColumn(values, QVString("none"), false);
  EXPECT_TRUE(values.empty());

  // Set reads the record with its index operator: a missing field is added, empty.
  QVProperty source("A=new ;C=cc");
  list_.SetSelected(source, QVString("A; B; C; D"));
  EXPECT_EQ(RowsOf(list_), "a0,b0,c0 | new,,cc,");
  EXPECT_EQ(source.ToString(" ;", false, true), "A=new ;B= ;C=cc ;D=");
}

// The records of the deleted rows are emptied where they are; rows without data are deleted
// alone; records of rows left stay.
TEST_F(ListViewRecordsTest, ClearSelectedAndProperty) {
  list_.SetMultiSelect(true);
  QVPropertyVector records("A=0\r\nA=1\r\nA=2\r\n", " ;", "\r\n");
  RecordList maps{{{"A", "m0"}}, {{"A", "m1"}}};
  list_.Add(records, QVString("A"));
  list_.Add(maps, "A");
  list_.Add(std::string("plain"));
  for (int i : {0, 2, 4, 5}) list_.Items()->Item(i)->SetSelected(true);
  list_.ClearSelectedAndProperty();
  EXPECT_EQ(RowsOf(list_), "1 | m0");
  EXPECT_TRUE(records[0].empty());
  EXPECT_EQ(records[1].size(), 2u);  // A and _index
  EXPECT_TRUE(records[2].empty());
  EXPECT_EQ(maps[0].size(), 2u);
  EXPECT_TRUE(maps[1].empty());
  EXPECT_EQ(records.size(), 3u);
}

}  // namespace
