/*
 * Checks AddListViewRow against the loaded language library, with US English as the current
 * language and GBK text as input. When translation is on, the caption and the columns at even
 * indices go through the mapping, and the odd columns keep their bytes. When it is off, the row is
 * copied unchanged, and an empty row adds no item. A failing library call throws before any item
 * is added.
 */
#include "sysinfo/listviewrow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/langclient.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/codepage.h"
#include "tests/support/langfixture.h"
#include "tests/support/thrown.h"

namespace {

class ListViewRowTest : public LoadedLanguageLibraryTest {
 protected:
  ListViewRowTest() { lib_.SetCurrentLanguage(platform::kCodePageUs); }

  // The item's caption and sub-items, in column order.
  static std::vector<std::string> Columns(const vcl::TListItem* item) {
    std::vector<std::string> columns{item->Caption()};
    for (int i = 0; i < item->SubItems()->Count(); ++i) columns.push_back(item->SubItems()->Strings(i));
    return columns;
  }

  const std::string renminbi_ = CodePageBytes(platform::kCodePageGbk, "人民币");
  const std::string dollar_ = CodePageBytes(platform::kCodePageGbk, "美元");
  vcl::TListView list_{nullptr};
};

TEST_F(ListViewRowTest, TranslateMapsTheCaptionAndTheEvenColumnsOnly) {
  const std::vector<std::string> row{renminbi_, dollar_, dollar_, renminbi_, renminbi_, dollar_};
  AddListViewRow(row, &list_, true);
  AddListViewRow(row, &list_, false);
  AddListViewRow({}, &list_, true);
  ASSERT_EQ(list_.Items()->Count(), 2);
  EXPECT_EQ(Columns(list_.Items()->Item(0)),
            (std::vector<std::string>{"Renminbi", dollar_, "US dollar", renminbi_, "Renminbi", dollar_}));
  EXPECT_EQ(Columns(list_.Items()->Item(1)), row);
  // There is one mapping call for each of the first row's three translated columns. The
  // untranslated row and the empty row make none.
  EXPECT_EQ(lib_.Calls("GetMappedString"), 3);
}

TEST_F(ListViewRowTest, AFailedMappingAddsNoItem) {
  // The failure hits the charset query, which comes before the list is touched.
  lib_.FailNext("GetCurrentCharset", WORDHOARD_E_DATABASE);
  EXPECT_EQ(testsupport::Thrown([this] {
              AddListViewRow({renminbi_, dollar_}, &list_, true);
            }),
            "Get current charset failed.");
  EXPECT_EQ(list_.Items()->Count(), 0);
}

}  // namespace
