// QVBaseV1's list-view row: the caption and the even columns pass the thread's language object
// (which gives them back as they are); the other columns do not need it.
#include "sysinfo/listviewrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/threadblock.h"
#include "tests/support/thrown.h"

namespace {

std::vector<std::string> Columns(const vcl::TListItem* item) {
  std::vector<std::string> columns{item->Caption()};
  for (int i = 0; i < item->SubItems()->Count(); ++i) columns.push_back(item->SubItems()->Strings(i));
  return columns;
}

TEST(V1ListViewRowTest, TranslatedColumnsNeedTheThreadsLanguageObject) {
  vcl::TListView list(nullptr);
  const std::vector<std::string> row{"\xC4\xE3", "b", "c", "d", "e", "f"};
  // Without a language object: a translated row fails whole, an untranslated one is added.
  EXPECT_EQ(testsupport::Thrown([&] { AddListViewRow(row, &list, true); }), "BAS0000 System has not been inited.");
  EXPECT_EQ(list.Items()->Count(), 0);
  AddListViewRow(row, &list, false);
  {
    testsupport::ThreadBlock block;
    AddListViewRow(row, &list, true);
    AddListViewRow({"one"}, &list, true);
    AddListViewRow({}, &list, true);
  }
  ASSERT_EQ(list.Items()->Count(), 3);
  EXPECT_EQ(Columns(list.Items()->Item(0)), row);
  EXPECT_EQ(Columns(list.Items()->Item(1)), row);
  EXPECT_EQ(Columns(list.Items()->Item(2)), std::vector<std::string>{"one"});
}

}  // namespace
