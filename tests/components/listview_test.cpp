// The list view in both editions: its column texts, its rows from values, texts and
// string maps, reading them back, its bounds errors in the three languages, selecting and
// deleting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "components/msgpool.h"
#include "components/qvlistview.h"
#include "tests/components/listviewrows.h"
#include "tests/support/hexbytes.h"
#include "vcl/forms.h"
#include "vcl/messages.h"
#include "vcl/stdctrls.h"
#include "vcl/sysutils.h"

namespace {

constexpr bool kNoTraditionalMessages = QV_EDITION_V1 == 1;
// Traditional Chinese (ltBIG5, which the earlier edition does not name).
constexpr TLanguageType kTraditional = static_cast<TLanguageType>(2);

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

// What the call raised: "Exception: " (the general exception itself) or "EListError: " and the
// message, "(nothing)" when it returned.
std::string RaisedWithMessage(const std::function<void()>& call) {
  try {
    call();
  } catch (const vcl::EListError& e) {
    return "EListError: " + e.Message();
  } catch (const vcl::Exception& e) {
    return (typeid(e) == typeid(vcl::Exception) ? "Exception: " : "other: ") + e.Message();
  }
  return "(nothing)";
}

// The columns as "caption:width:maxWidth:align" (align L, R or C), hidden ones marked "*",
// joined by " | ".
std::string ColumnsOf(const TQVListView& list) {
  std::string text;
  for (int i = 0; i < list.Columns()->Count(); ++i) {
    const vcl::TListColumn* column = list.Columns()->Items(i);
    const char* align = column->Alignment() == vcl::taCenter ? "C" : column->Alignment() == vcl::taRightJustify ? "R" : "L";
    text += (i == 0 ? "" : " | ") + column->Caption() + ":" + std::to_string(column->Width()) + ":" +
            std::to_string(column->MaxWidth()) + ":" + align + (TQVListView::IsHiddenColumn(column) ? "*" : "");
  }
  return text;
}

using testsupport::RowsOf;

// A list view of three columns A, B, C and the rows given as cell lists.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() { list_.SetColumns("A:10:L; B:10:L; C:10:L"); }
  void AddRows(const std::vector<StringList>& rows) {
    for (const StringList& cells : rows) {
      vcl::TListItem* row = list_.Items()->Add();
      row->SetCaption(cells[0]);
      for (size_t i = 1; i < cells.size(); ++i) row->SubItems()->Add(cells[i]);
    }
  }

  TQVListView list_{nullptr};
};

TEST_F(ListViewTest, ConstructorValues) {
  TQVListView list(nullptr);
  EXPECT_EQ(list.ViewStyle(), vcl::vsReport);
  EXPECT_TRUE(list.ColumnClick());
  EXPECT_TRUE(list.ReadOnly());
  EXPECT_EQ(list.Language(), ltGB);
  EXPECT_EQ(list.SumRowsCount(), 0);
  EXPECT_EQ(list.ColumnsWidth(), 0);
#if !QV_EDITION_V1
  EXPECT_TRUE(list.EnableDefaultPopup());
#endif
  EXPECT_EQ(list_.ColumnsWidth(), 30);
}

TEST_F(ListViewTest, ColumnTexts) {
  const std::string prefix = "Exception: parameter sColumns for SetColumns is not valid - ";
  struct Case {
    std::string text;
    std::string columns;
    std::string raised;
  };
  const Case cases[] = {
      {"Name:100:C", "Name:100:0:C", "(nothing)"},
      {"Name:100", ":50:0:L", prefix + "Name:100"},
      {"A:10:L; ", "A:10:0:L | :50:0:L", prefix + "A:10:L; "},
      {"", ":50:0:L", prefix},
      {"W:-5:R", "W:1:1:R*", "(nothing)"},
      {"W:0x20:R", "W:32:0:R", "(nothing)"},
      {"W:abc:R", "W:0:0:R*", "(nothing)"},
      {"W:10:c", "W:10:0:L", "(nothing)"},
      {"W:10:Right:extra", "W:10:0:R", "(nothing)"},
      {"Account:120:L; Amount:90:R; Key:-1:L", "Account:120:0:L | Amount:90:0:R | Key:1:1:L*", "(nothing)"},
  };
  for (const Case& c : cases) {
    list_.SetColumns("Old:5:C");
    list_.Items()->Add()->SetCaption("row");
    EXPECT_EQ(RaisedWithMessage([&] { list_.SetColumns(c.text); }), c.raised) << c.text;
    EXPECT_EQ(ColumnsOf(list_), c.columns) << c.text;
  }
  EXPECT_EQ(list_.Items()->Count(), 10);  // rows stay

  list_.SetColumns("A:10:L; B:20:L");
  list_.ResetColWidth("50 ;60 ;70");
  EXPECT_EQ(ColumnsOf(list_), "A:50:0:L | B:60:0:L");
  EXPECT_EQ(list_.GetColumnsWidth(), 110);
}

// A substring of a caption, never one that begins on a double-byte character's trail byte.
TEST_F(ListViewTest, GetColumnIndex) {
  list_.SetColumns("Account:10:L; Amount:10:R; \xB5\xC4\xD0\xD0:10:L");
  struct Case {
    std::string text;
    int index;
  };
  const Case cases[] = {{"Amo", 1}, {"ount", 0}, {"Amt", -1},           {"amount", -1},
                        {"", -1},   {"\xD0\xD0", 2}, {"\xC4\xD0", -1}, {"Account:", -1}};
  for (const Case& c : cases) EXPECT_EQ(list_.GetColumnIndex(c.text), c.index) << c.text;
}

TEST_F(ListViewTest, AddForms) {
  // Values: at most one per column; no values or no columns, no row.
  EXPECT_EQ(RowsOf(list_), "");
  ASSERT_NE(list_.Add(StringList{"a", "b", "c", "d"}), nullptr);
  EXPECT_EQ(list_.Add(StringList{}), nullptr);
  TQVListView bare(nullptr);
  EXPECT_EQ(bare.Add(StringList{"a"}), nullptr);
  EXPECT_EQ(bare.Items()->Count(), 0);

  // A text in every column.
  list_.Add(std::string("t"));
  bare.Add(std::string("t"));
  EXPECT_EQ(RowsOf(bare), "t");

  // A map under captions (empty pieces kept: the middle caption reads the empty field ""),
  // pointed at, not changed.
  StringMap map{{"A", "1"}, {"", "mid"}, {"C", "3"}};
  vcl::TListItem* row = list_.Add(map, "A; ; C; D");
  EXPECT_EQ(row->Data(), &map);
  EXPECT_EQ(map.size(), 3u);
  // Without columns only the caption; without captions an empty caption.
  EXPECT_EQ(bare.Add(map, StringList{"C", "A"})->Data(), &map);
  EXPECT_EQ(bare.Add(map, StringList{})->Data(), &map);
  EXPECT_EQ(RowsOf(list_), "a,b,c | t,t,t | 1,mid,3");
  EXPECT_EQ(RowsOf(bare), "t | 3 | ");

  // A map list: "_index" written (replacing a value), in one update after the allocation hint.
  RecordList maps{{{"A", "x"}, {"_index", "old"}}, {{"A", "y"}}};
  list_.Clear();
  list_.Add(maps, "A; _index");
  EXPECT_EQ(list_.AllocBy(), 2);
  EXPECT_EQ(RowsOf(list_), "x,0 | y,1");
  EXPECT_EQ(maps[0].at("_index"), "0");
  EXPECT_EQ(list_.Items()->Item(1)->Data(), &maps[1]);
}

TEST_F(ListViewTest, GetIntoMaps) {
  AddRows({{"1", "2"}, {"4", "5", "6"}});
  // A short row stops at the first caption past its last sub-item; other fields stay.
  StringMap map{{"X", "kept"}, {"C", "old"}};
  list_.Get(map, StringList{"A", "B", "C", "D"}, list_.Items()->Item(0));
  EXPECT_EQ(map, (StringMap{{"A", "1"}, {"B", "2"}, {"C", "old"}, {"X", "kept"}}));
  // No row: nothing read.
  list_.Get(map, "A", nullptr);
  list_.GetSelected(map, "A");
  EXPECT_EQ(map.at("A"), "1");

  // Every row, or the selected ones, each into a fresh map.
  RecordList maps{{{"stale", "1"}}};
  list_.Get(maps, "A; ; C", false);
  EXPECT_EQ(maps, (RecordList{{{"A", "1"}}, {{"A", "4"}, {"C", "6"}}}));
  list_.Items()->Item(1)->SetSelected(true);
  list_.GetSelected(map, "; B");
  EXPECT_EQ(map.at("B"), "5");
  list_.Get(maps, "; B", true);
  EXPECT_EQ(maps, (RecordList{{{"B", "5"}}}));

  // The cells of one column; a row's cells.
  StringList values{"stale"};
  list_.Get(values, 1, false);
  EXPECT_EQ(values, (StringList{"2", "5"}));
  StringList cells{"kept"};
  list_.GetRow(cells, 1);
  EXPECT_EQ(cells, (StringList{"kept", "4", "5", "6"}));
  EXPECT_EQ(list_.GetSelectedColumn(2), "6");
}

// Captions of the columns: an empty one is "col" + index; a hidden last column leaves the
// separator behind.
TEST_F(ListViewTest, CaptionsWithHiddenLastColumn) {
  list_.SetColumns("A:10:L; :10:L; C:-1:L");
  AddRows({{"1", "2", "3"}});
  EXPECT_EQ(list_.GetCaptions(false), "A; col1; ");
  EXPECT_EQ(list_.GetCaptions(true), "A; col1; C");
  RecordList maps;
  EXPECT_EQ(list_.GetWithCaption(maps, false), "A; col1; ");
  EXPECT_EQ(maps, (RecordList{{{"A", "1"}, {"col1", "2"}, {"C", "3"}}}));
}

TEST_F(ListViewTest, SetCells) {
  AddRows({{"1", "2"}});
  vcl::TListItem* row = list_.Items()->Item(0);
  list_.Set(row, 0, "one");
  list_.Set(0, 1, "two");
  list_.Set(nullptr, 0, "none");
  EXPECT_EQ(RowsOf(list_), "one,two");
  // From a map: the caption and the sub-items, appended past the row's and the columns' end;
  // a missing field is added to the map.
  StringMap map{{"A", "a"}, {"B", "b"}, {"D", "d"}};
  list_.Set(row, map, "A; B; X; D");
  EXPECT_EQ(RowsOf(list_), "a,b,,d");
  EXPECT_EQ(map.count("X"), 1u);
#if !QV_EDITION_V1
  map["A"] = "selected";
  list_.SetSelected(map, "A");  // no row selected: nothing
  EXPECT_EQ(RowsOf(list_), "a,b,,d");
  row->SetSelected(true);
  list_.SetSelected(map, "A");
  EXPECT_EQ(RowsOf(list_), "selected,b,,d");
#endif
}

// lv01 to lv03 in the list's language, a negative index as one past the end; a missing row or
// sub-item elsewhere is the class library's list error.
TEST_F(ListViewTest, BoundsErrors) {
  AddRows({{"r0", "s0"}, {"r1"}});
  StringMap map;
  StringList cells;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* key;
  };
  const Case cases[] = {
      {"row = count", [&] { list_.GetListItemAt(2, 0); }, "lv01"},
      {"row -1", [&] { list_.GetListItemAt(-1, 0); }, "lv01"},
      {"row and column -1", [&] { list_.GetListItemAt(-1, -1); }, "lv01"},
      {"column = count", [&] { list_.GetListItemAt(0, 3); }, "lv02"},
      {"column -1", [&] { list_.GetListItemAt(0, -1); }, "lv02"},
      {"nothing selected", [&] { list_.GetSelectedColumn(0); }, "lv01"},
      {"line = count", [&] { list_.Get(map, StringList{"A"}, 2); }, "lv03"},
      {"line -1", [&] { list_.Get(map, StringList{"A"}, -1); }, "lv03"},
  };
  for (TLanguageType language : {ltAnsi, ltGB, kTraditional}) {
    list_.SetLanguage(language);
    for (const Case& c : cases) {
      EXPECT_EQ(RaisedWithMessage(c.call), "Exception: " + Msgpool::GetUiText(c.key, language))
          << c.what << " " << language;
    }
  }
  EXPECT_EQ(Msgpool::GetUiText("lv01", ltAnsi), "GetListItemAt, row x overflow");
  EXPECT_EQ(Msgpool::GetUiText("lv02", ltAnsi), "GetListItemAt, column y overflow");
  EXPECT_EQ(Msgpool::GetUiText("lv03", ltAnsi), "TQVListView::Get, iLine overflow");
  EXPECT_EQ(testsupport::Hex(Msgpool::GetUiText("lv01", ltGB)),
            "47 65 74 4c 69 73 74 49 74 65 6d 41 74 b5 c4 d0 d0 b2 ce ca fd 78 d4 bd bd e7");
  EXPECT_EQ(testsupport::Hex(Msgpool::GetUiText("lv01", kTraditional)),
            kNoTraditionalMessages
                ? testsupport::Hex("unknown message code:lv01")
                : "47 65 74 4c 69 73 74 49 74 65 6d 41 74 aa ba a6 e6 b0 d1 bc c6 78 b6 56 ac c9");

  const std::string listError = "EListError: List index out of bounds (";
  EXPECT_EQ(RaisedWithMessage([&] { list_.GetListItemAt(1, 1); }),
            listError + "0)");  // the short row's sub-item
  EXPECT_EQ(RaisedWithMessage([&] { list_.DeleteRow(2); }), listError + "2)");
  EXPECT_EQ(RaisedWithMessage([&] { list_.DeleteRow(-1); }), listError + "-1)");
  EXPECT_EQ(RaisedWithMessage([&] { list_.Set(5, 0, "x"); }), listError + "5)");
  EXPECT_EQ(RaisedWithMessage([&] { list_.Set(1, 1, "x"); }), listError + "0)");
  EXPECT_EQ(RaisedWithMessage([&] { list_.GetRow(cells, -1); }), listError + "-1)");
  EXPECT_EQ(list_.GetListItemAt(0, 1), "s0");
}

// A shown form: SelectItem trims the text, selects the first exact match in the column, focuses
// the list and scrolls the row into view.
TEST_F(ListViewTest, SelectItem) {
  vcl::TForm form(nullptr);
  form.SetBounds(0, 0, 300, 300);
  auto* edit = new vcl::TEdit(&form);
  edit->SetParent(&form);
  auto* list = new TQVListView(&form);
  list->SetParent(&form);
  list->SetBounds(0, 40, 200, 80);
  list->SetColumns("A:10:L; B:10:L");
  for (int i = 0; i < 30; ++i) list->Add(StringList{"r" + std::to_string(i), i == 25 || i == 27 ? "12" : "120"});
  list->Items()->Add()->SetCaption("short");  // no cell in column 1: passed over
  form.Show();
  edit->SetFocus();

  for (const char* text : {"   ", "", "13", " 12x"}) {
    list->SelectItem(text, 1);
    EXPECT_EQ(list->SelCount(), 0) << text;
    EXPECT_TRUE(edit->Focused()) << text;
  }
  list->SelectItem("  12 ", 1);
  ASSERT_NE(list->Selected(), nullptr);
  EXPECT_EQ(list->Selected()->Index(), 25);
  EXPECT_TRUE(list->Focused());
  const int top = static_cast<int>(list->Perform(vcl::LVM_GETTOPINDEX, 0, 0));
  EXPECT_LE(top, 25);
  EXPECT_GT(top + list->VisibleRowCount(), 25);
  list->SelectItem("r3", 0);
  EXPECT_EQ(list->Selected()->Index(), 3);
  EXPECT_EQ(list->SelCount(), 1);
  EXPECT_EQ(list->Perform(vcl::LVM_GETTOPINDEX, 0, 0), 3);
}

TEST_F(ListViewTest, DeletingRows) {
  list_.SetMultiSelect(true);
  AddRows({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  for (int i : {0, 2, 3, 5}) list_.Items()->Item(i)->SetSelected(true);
  list_.ClearSelected();
  EXPECT_EQ(RowsOf(list_), "1 | 4");
  list_.DeleteLast();
  EXPECT_EQ(RowsOf(list_), "1");
  list_.DeleteRow(0);
  list_.DeleteLast();
  EXPECT_EQ(list_.Items()->Count(), 0);

  AddRows({{"a"}, {"b"}});
  list_.SelectAll();
  EXPECT_EQ(list_.SelCount(), 2);
  list_.SetSumRowsCount(2);
  list_.Clear();
  EXPECT_EQ(list_.Items()->Count(), 0);
  EXPECT_EQ(list_.SumRowsCount(), 0);
  EXPECT_EQ(list_.Columns()->Count(), 3);
}

// True as soon as one row is checked, and only with check boxes.
TEST_F(ListViewTest, IsAllChecked) {
  AddRows({{"0"}, {"1"}, {"2"}, {"3"}, {"4"}});
  list_.Items()->Item(2)->SetChecked(true);
  EXPECT_FALSE(list_.IsAllChecked());
  list_.SetCheckboxes(true);
  EXPECT_TRUE(list_.IsAllChecked());
  list_.Items()->Item(2)->SetChecked(false);
  EXPECT_FALSE(list_.IsAllChecked());
}

}  // namespace
