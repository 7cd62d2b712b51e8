// The list box's records behind its items: found by text, copied in, read in display order.
#include <gtest/gtest.h>

#include <string>

#include "components/qvlistbox.h"
#include "vcl/sysutils.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

class ListBoxTest : public ::testing::Test {
 protected:
  RecordList Data() {
    RecordList records;
    box_.GetData(records);
    return records;
  }
  TQVListBox box_{nullptr};
};

TEST_F(ListBoxTest, RecordsAreKeptByText) {
  EXPECT_EQ(box_.Height(), 13);
  // Equal texts share one record: the later record replaces the earlier for both items.
  box_.Add("A", {{"k", "1"}});
  box_.Add("A", {{"k", "2"}});
  // A text without a record reads as an empty one, stored then replaced by a later Add.
  box_.Add("B");
  EXPECT_EQ(Data(), (RecordList{{{"k", "2"}}, {{"k", "2"}}, {}}));
  box_.Add("B", {{"b", "x"}});
  EXPECT_EQ(Data().back(), (StringMap{{"b", "x"}}));

  // The record outlives its item and comes back with the text.
  box_.Items()->Clear();
  box_.Add("A");
  EXPECT_EQ(Data(), (RecordList{{{"k", "2"}}}));

  // The record is a copy: changing the read one changes nothing in the box.
  box_.SetItemIndex(0);
  StringMap selected{{"stale", "1"}};
  box_.GetSelected(selected);
  EXPECT_EQ(selected, (StringMap{{"k", "2"}}));
  selected["k"] = "changed";
  EXPECT_EQ(Data(), (RecordList{{{"k", "2"}}}));
  EXPECT_EQ(box_.GetSelected(), "A");
}

TEST_F(ListBoxTest, ListsAppendInDisplayOrder) {
  box_.Add("c", {{"n", "3"}});
  box_.Add("a", {{"n", "1"}});
  box_.Add("b");
  StringList texts{"x", "y"};
  box_.GetList(texts);
  EXPECT_EQ(texts, (StringList{"x", "y", "c", "a", "b"}));

  box_.SetSorted(true);
  texts.clear();
  box_.GetList(texts);
  EXPECT_EQ(texts, (StringList{"a", "b", "c"}));
  RecordList records{{{"old", "1"}}};
  box_.GetData(records);
  EXPECT_EQ(records, (RecordList{{{"old", "1"}}, {{"n", "1"}}, {}, {{"n", "3"}}}));
}

TEST_F(ListBoxTest, NothingSelected) {
  EXPECT_FALSE(box_.IsEverSelected());
  box_.Add("a", {{"k", "1"}});
  box_.Add("b");
  EXPECT_FALSE(box_.IsEverSelected());
  EXPECT_THROW(box_.GetSelected(), vcl::EListError);
  StringMap record{{"kept", "1"}};
  EXPECT_THROW(box_.GetSelected(record), vcl::EListError);
  EXPECT_EQ(record, (StringMap{{"kept", "1"}}));

  box_.SetItemIndex(1);
  EXPECT_TRUE(box_.IsEverSelected());
  // With multi-select any selected item counts, not only the one at ItemIndex.
  box_.SetMultiSelect(true);
  box_.SetSelected(1, false);
  box_.SetSelected(0, true);
  EXPECT_TRUE(box_.IsEverSelected());
  box_.SetSelected(0, false);
  EXPECT_FALSE(box_.IsEverSelected());
}

}  // namespace
