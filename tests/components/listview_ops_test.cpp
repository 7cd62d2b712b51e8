// The list view's sums, sorting, copy to the clipboard and save to a file, in both editions.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "components/internal/listviewsort.h"
#include "components/msgpool.h"
#include "components/qvlistview.h"
#include "components/qvutil.h"
#include "platform/codepage.h"
#include "tests/components/excelappfixture.h"
#include "tests/components/listviewrows.h"
#include "tests/support/codepagescope.h"
#include "tests/support/readfile.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tempdir.h"
#include "vcl/clipbrd.h"
#include "vcl/currency.h"
#include "vcl/sysutils.h"

namespace {

constexpr bool kCsvEndsEveryRecord = QV_EDITION_V1 == 1;

using STLUtil::StringList;
using testsupport::RowsOf;

// What the call raised: "EConvertError", "Exception: " and the message for the general
// exception, "EListError"; "(nothing)" when it returned.
std::string RaisedKind(const std::function<void()>& call) {
  try {
    call();
  } catch (const vcl::EConvertError&) {
    return "EConvertError";
  } catch (const vcl::EListError&) {
    return "EListError";
  } catch (const vcl::Exception& e) {
    return (typeid(e) == typeid(vcl::Exception) ? "Exception: " : "other: ") + e.Message();
  }
  return "(nothing)";
}

using testsupport::ReadFile;

class ListViewOpsTest : public ::testing::Test {
 protected:
  // Columns from their text, rows as cell lists (a row ends where its cells do).
  void Fill(const std::string& columns, const std::vector<StringList>& rows) { Fill(list_, columns, rows); }
  static void Fill(TQVListView& list, const std::string& columns, const std::vector<StringList>& rows) {
    list.SetColumns(columns);
    for (const StringList& cells : rows) {
      vcl::TListItem* row = list.Items()->Add();
      row->SetCaption(cells[0]);
      for (size_t i = 1; i < cells.size(); ++i) row->SubItems()->Add(cells[i]);
    }
  }
  void Select(std::initializer_list<int> rows) {
    list_.SetMultiSelect(true);
    for (int row : rows) list_.Items()->Item(row)->SetSelected(true);
  }

  TQVListView list_{nullptr};
};

TEST(SumTextTest, NormalizeSumText) {
  const struct {
    const char* text;
    const char* normal;
  } cases[] = {
      {"1,234.5", "1234.50"},
      {"-0012.345", "-12.34"},
      {"abc", "0.00"},
      {"-", "-0.00"},
      {".5", "0.50"},
      {"12.", "12.00"},
      {"", ""},
      {"007", "7.00"},
      {"1-2", "1.00"},
      {"--5", "--5.00"},
      {"1.2.3", "1.2."},
      {" 99 ", "99.00"},
      {"1234567890123456789012345", "1234567890123456789012345.00"},  // kept whole, never wrapped
  };
  for (const auto& c : cases) EXPECT_EQ(Qvutil::NormalizeSumText(c.text), c.normal) << c.text;
}

TEST(SumTextTest, AmountTextToCurrency) {
  EXPECT_EQ(Qvutil::AmountTextToCurrency("1,234.567").Val, 12345600);  // cut, not rounded
  EXPECT_EQ(Qvutil::AmountTextToCurrency("").Val, 0);
  EXPECT_EQ(Qvutil::AmountTextToCurrency("-0.5").Val, -5000);
  EXPECT_EQ(Qvutil::AmountTextToCurrency("922337203685477").Val, 9223372036854770000);
  for (const char* refused : {"1.2.3", "--5", "922337203685478", "1234567890123456789012345"}) {
    EXPECT_EQ(RaisedKind([&] { Qvutil::AmountTextToCurrency(refused); }), "EConvertError") << refused;
  }
}

// The Part's list: five rows, the label in column 0 and the total of column 3.
TEST_F(ListViewOpsTest, SumAddsTwoRowsAndReplacesThem) {
  Fill("K:10:L; X:10:L; Y:10:L; Amt:10:R",
       {{"a", "", "", "1,000.5"}, {"b", "", "", "2"}, {"c", "", "", "x"}, {"d", "", "", ""}, {"e", "", "", "-0.25"}});
  list_.Sum("0 3", "Total");
  EXPECT_EQ(list_.Items()->Count(), 7);
  EXPECT_EQ(list_.SumRowsCount(), 2);
  StringList separator;
  list_.GetRow(separator, 5);
  EXPECT_EQ(separator, (StringList{"", "", "", ""}));
  EXPECT_EQ(list_.GetListItemAt(6, 0), "Total");
  EXPECT_EQ(list_.GetListItemAt(6, 3), "1,002.25");

  // A second Sum totals the data rows only and replaces the pair.
  list_.Set(0, 3, "1,234,567.5");
  list_.Sum("0 3", "All");
  EXPECT_EQ(list_.Items()->Count(), 7);
  EXPECT_EQ(list_.GetListItemAt(6, 0), "All");
  EXPECT_EQ(list_.GetListItemAt(6, 3), "1,234,569.25");
  EXPECT_EQ(Qvutil::SumColumn(list_, 3), "1,234,569.25");

  // A label column that is also summed shows the label.
  list_.Sum("3 3", "L");
  EXPECT_EQ(list_.GetListItemAt(6, 3), "L");
}

TEST_F(ListViewOpsTest, SumOfFewRowsAndRefusals) {
  TQVListView one(nullptr);
  Fill(one, "K:10:L; Amt:10:R", {{"a", "1"}});
  one.Sum("0 1", "Total");
  EXPECT_EQ(RowsOf(one), "a,1");
  EXPECT_EQ(one.SumRowsCount(), 0);

  Fill("K:10:L; Amt:10:R", {{"a", "1"}, {"b", "2"}});
  list_.Sum("0 1", "Total");
  // Refusals leave the list as it was.
  const std::string lv02 = "Exception: " + Msgpool::GetUiText("lv02", ltGB);
  EXPECT_EQ(RaisedKind([&] { list_.Sum("0 2", "T"); }), lv02);
  EXPECT_EQ(RaisedKind([&] { list_.Sum("-1 1", "T"); }), lv02);
  list_.Set(0, 1, "1.2.3");
  EXPECT_EQ(RaisedKind([&] { list_.Sum("0 1", "T"); }), "EConvertError");
  list_.Set(0, 1, "900000000000000");
  list_.Set(1, 1, "900000000000000");
  EXPECT_EQ(RaisedKind([&] { list_.Sum("0 1", "T"); }), "EConvertError");  // beyond the range, not wrapped
  EXPECT_EQ(RowsOf(list_), "a,900000000000000 | b,900000000000000 | , | Total,3.00");

  // Rows deleted under the pair: fewer than two data rows drop it.
  list_.DeleteRow(0);
  list_.Sum("0 1", "T");
  EXPECT_EQ(RowsOf(list_), "b,900000000000000");
  EXPECT_EQ(list_.SumRowsCount(), 0);
}

TEST_F(ListViewOpsTest, SortByKindFirstAscending) {
  const struct {
    int tag;
    std::vector<StringList> rows;
    std::string sorted;
  } cases[] = {
      {1, {{"10"}, {"9"}, {""}}, " | 9 | 10"},
      {0, {{"10"}, {"9"}, {""}}, " | 10 | 9"},
      {7, {{"b"}, {"A"}, {"a"}, {"B"}}, "A | a | b | B"},  // letter case folded, ties keep order
      {1, {{"0x10"}, {"15"}, {"-2"}}, "-2 | 15 | 0x10"},
      {2, {{"1,200.00"}, {"35.5"}, {"-3"}, {""}, {"abc"}}, "-3 |  | abc | 35.5 | 1,200.00"},
  };
  for (const auto& c : cases) {
    TQVListView list(nullptr);
    Fill(list, "V:10:L", c.rows);
    list.Columns()->Items(0)->SetTag(c.tag);
    list.ColClick(0);
    EXPECT_EQ(RowsOf(list), c.sorted) << c.tag;
  }
}

// The sort reads a plain amount in one pass; every text gives the value (or the refusal) of
// NormalizeAmount and the currency conversion.
TEST(SortKeyTest, AmountKeyAsTheConversion) {
  const char* texts[] = {"1,234.5",  "0-5",    "-0-5",  "1.23455", "1.23454", "-1.23455", "-.5",  ".5",
                         "5.",       "00012.3", "-",     "-.",      "abc",     "",         "1.2.3", "1-2",
                         "99999999999999.99995", "999999999999999", "922337203685477.5807", "922337203685478",
                         ("\xB5\xC4" "1.5\xD0\xD0")};
  for (const char* text : texts) {
    std::string expected;
    try {
      expected = std::to_string(vcl::StrToCurr(Qvutil::NormalizeAmount(text)).Val);
    } catch (const vcl::EConvertError&) {
      expected = "refused";
    }
    std::string key;
    try {
      key = std::to_string(listviewsort::AmountKey(text));
    } catch (const vcl::EConvertError&) {
      key = "refused";
    }
    EXPECT_EQ(key, expected) << text;
  }
}

// Each list view keeps its own direction; a list of one row is not sorted and keeps it.
TEST_F(ListViewOpsTest, DirectionPerListView) {
  TQVListView a(nullptr);
  TQVListView b(nullptr);
  TQVListView one(nullptr);
  Fill(a, "V:10:L", {{"2"}, {"1"}, {"3"}});
  Fill(b, "V:10:L", {{"y"}, {"x"}});
  Fill(one, "V:10:L", {{"z"}});
  int clicks = 0;
  one.OnColumnClick = [&clicks](vcl::TObject*, vcl::TListColumn*) { ++clicks; };
  a.ColClick(0);
  b.ColClick(0);
  one.ColClick(0);
  one.ColClick(0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(RowsOf(a), "1 | 2 | 3");
  EXPECT_EQ(RowsOf(b), "x | y");
  a.ColClick(0);
  EXPECT_EQ(RowsOf(a), "3 | 2 | 1");
  one.Add(std::string("a"));
  one.ColClick(0);
  EXPECT_EQ(RowsOf(one), "a | z");  // its first sort, ascending
}

TEST_F(ListViewOpsTest, SortKeepsSumRowsAndData) {
  Fill("K:10:L; Amt:10:R", {{"b", "2"}, {"c", "3"}, {"a", "1"}});
  int record = 0;
  list_.Items()->Item(2)->SetData(&record);
  list_.Sum("0 1", "Total");
  list_.Items()->Item(4)->SetData(&record);
  list_.ColClick(0);
  EXPECT_EQ(RowsOf(list_), "a,1 | b,2 | c,3 | , | Total,6.00");
  EXPECT_EQ(list_.Items()->Item(0)->Data(), &record);
  EXPECT_EQ(list_.Items()->Item(4)->Data(), nullptr);  // sum rows come back without data
  list_.ColClick(0);
  EXPECT_EQ(RowsOf(list_), "c,3 | b,2 | a,1 | , | Total,6.00");

  // More sum rows than rows: every row is kept in place; the direction still turns.
  list_.SetSumRowsCount(9);
  list_.ColClick(0);
  EXPECT_EQ(RowsOf(list_), "c,3 | b,2 | a,1 | , | Total,6.00");
  list_.SetSumRowsCount(0);
  list_.ColClick(0);
  EXPECT_EQ(RowsOf(list_), "Total,6.00 | c,3 | b,2 | a,1 | ,");
}

// A cell the currency conversion refuses stops the sort before a row moves; the comparison
// alone counts it 0 and never throws.
TEST_F(ListViewOpsTest, RefusedAmountLeavesTheList) {
  Fill("K:10:L; Amt:10:R", {{"b", "2"}, {"c", "1.2.3"}, {"a"}});
  list_.Columns()->Items(1)->SetTag(2);
  list_.Sum("0", "S");
  const std::string before = RowsOf(list_);
  EXPECT_EQ(RaisedKind([&] { list_.ColClick(1); }), "EConvertError");
  EXPECT_EQ(RowsOf(list_), before);

  const vcl::TListColumn* amount = list_.Columns()->Items(1);
  const vcl::TListItem* refused = list_.Items()->Item(1);
  const vcl::TListItem* missing = list_.Items()->Item(2);
  EXPECT_EQ(TQVListView::ListviewCompare(refused, missing, amount), 0);
  EXPECT_GT(TQVListView::ListviewCompare(list_.Items()->Item(0), refused, amount), 0);
  list_.Set(1, 1, "1");
  list_.ColClick(1);  // the first sort: ascending, so the comparison turns now
  EXPECT_EQ(RowsOf(list_), "a | c,1 | b,2 | , | S,");
  EXPECT_LT(TQVListView::ListviewCompare(list_.Items()->Item(2), list_.Items()->Item(1), amount), 0);
}

#if QV_EDITION_V1
TEST_F(ListViewOpsTest, ClipboardTakesEveryRowWithoutHeader) {
  Fill("A:10:L; B:-1:L; C:10:L", {{"1", "x", "2"}, {"3", "y", "4"}, {"5"}});
  Select({0});
  list_.ExportToClipboard();
  EXPECT_EQ(vcl::Clipboard()->AsText(), "1\t2\r\n3\t4\r\n5\r\n");
}
#else
TEST_F(ListViewOpsTest, ClipboardTexts) {
  const std::string columns = "A:10:L; B:-1:L; C:10:L";
  const std::vector<StringList> rows = {{"1", "x", "2"}, {"3", "y", "4"}};
  const struct {
    std::string columns;
    std::vector<StringList> rows;
    std::vector<int> selected;
    bool selectedOnly;
    std::string text;
  } cases[] = {
      {columns, rows, {0, 1}, false, "A\tC\r\n1\t2\r\n3\t4"},
      {columns, rows, {0}, false, "1\t2\r\n3\t4"},
      {columns, rows, {1}, true, "3\t4"},
      {columns, rows, {}, true, ""},
      {"A:10:L; B:10:L; C:0:L", rows, {0, 1}, false, "A\tB\t\r\n1\tx\r\n3\ty"},  // a hidden last column
      {"A:-1:L; :10:L; C:10:L", rows, {0, 1}, false, "col1\tC\r\nx\t2\r\ny\t4"},
      {":10:L; :10:L", rows, {0, 1}, false, "1\tx\r\n3\ty"},  // no caption: no header
      {columns, {{"1"}, {"3", "y"}, {"5", "z", "6"}}, {}, false, "1\r\n3\r\n5\t6"},  // rows stop at a missing cell
  };
  for (const auto& c : cases) {
    TQVListView list(nullptr);
    Fill(list, c.columns, c.rows);
    list.SetMultiSelect(true);
    for (int row : c.selected) list.Items()->Item(row)->SetSelected(true);
    vcl::Clipboard()->SetAsText("before");
    list.ExportToClipboard(c.selectedOnly);
    EXPECT_EQ(vcl::Clipboard()->AsText(), c.text) << c.columns << " " << c.selected.size();
  }
}
#endif

class ListViewSaveTest : public ListViewOpsTest {
 protected:
  ListViewSaveTest() { Fill("Account:10:L; Amount:10:R; Key:-1:L", {{"A01", "1,200.00", "17"}, {"A02", "say \"hi\"", "18"}}); }
  testsupport::TempDir dir_;
};

// The CSV text of each edition's writer: QVBase ends no line, the earlier edition every record.
const std::string kCsv = kCsvEndsEveryRecord
                             ? "\"Account\",\"Amount\"\r\nA01,\"1,200.00\"\r\nA02,\"say \"\"hi\"\"\"\r\n"
                             : "\"Account\",\"Amount\"\r\nA01,\"1,200.00\"\r\nA02,\"say \"\"hi\"\"\"";

TEST_F(ListViewSaveTest, FormByExtension) {
  const struct {
    const char* name;
    int result;
  } cases[] = {{"a.Csv", 1}, {"b.txt", 1}, {"c.CSV", 1}, {"d.xlsx", 0}, {"e.", 0}, {"f", 0}, {"g.csv.bak", 0}};
  for (const auto& c : cases) {
    const std::string path = dir_.File(c.name);
    EXPECT_EQ(list_.SaveToFile(path, false), c.result) << c.name;
    EXPECT_EQ(std::filesystem::exists(path), c.result == 1) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(ReadFile(path), kCsv) << c.name;
    }
  }
  EXPECT_EQ(list_.SaveToFile(std::string(), false), 0);
  EXPECT_EQ(list_.SaveToFile(dir_.File("missing/a.csv"), false), 0);  // the write failed
  TQVListView empty(nullptr);
  EXPECT_EQ(empty.SaveToFile(dir_.File("empty.csv"), false), 0);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("empty.csv")));
}

TEST_F(ListViewSaveTest, SelectedRowsOnly) {
  EXPECT_EQ(list_.SaveToFile(dir_.File("none.csv"), true), 1);
  EXPECT_EQ(ReadFile(dir_.File("none.csv")), "\"Account\",\"Amount\"\r\n");  // the header line alone
  Select({1});
  EXPECT_EQ(list_.SaveToFile(dir_.File("one.csv"), true), 1);
  EXPECT_EQ(ReadFile(dir_.File("one.csv")).substr(20),
            "A02,\"say \"\"hi\"\"\"" + std::string(kCsvEndsEveryRecord ? "\r\n" : ""));
}

// The save dialog over the list's window, with the two filter entries; the path it gives (its
// entry's extension put on the typed name) decides the form.
TEST_F(ListViewSaveTest, SaveThroughTheDialog) {
  testsupport::ScriptedUi ui;
  ui.AnswerFiles({dir_.File("list.doc")}, 2);
  EXPECT_EQ(list_.SaveToFile(false), 1);
  EXPECT_EQ(ReadFile(dir_.File("list.txt")), kCsv);
  const auto call = ui.CallAt<platform::FileDialogCall>(0);
  EXPECT_TRUE(call.save);
  EXPECT_EQ(call.owner, list_.Handle());
  EXPECT_EQ(call.filters, (std::vector<std::pair<std::string, std::string>>{{"*.xls", "*.xls"}, {"*.txt", "*.txt"}}));

  ui.AnswerFiles({});  // cancelled
  EXPECT_EQ(list_.SaveToFile(true), 0);
  TQVListView empty(nullptr);
  EXPECT_EQ(empty.SaveToFile(false), 0);  // no rows: no dialog
  EXPECT_EQ(ui.calls().size(), 2u);
}

// A folder of Chinese characters and a space chosen in the save dialog comes back as a text of
// the code page: the list lands there under the file system's UTF-8 name, and a file of that
// name already there is asked about before it is replaced, under both double-byte code pages.
TEST_F(ListViewSaveTest, SaveThroughTheDialogIntoAFolderBeyondAscii) {
  struct Case {
    unsigned codePage;
    std::string folder;
    std::string typed;
    std::string saved;
  };
  const Case cases[] = {{platform::kCodePageGbk, "导出 目录", "清单.doc", "清单.txt"},
                        {platform::kCodePageBig5, "匯出 目錄", "清單.doc", "清單.txt"}};
  for (const Case& c : cases) {
    testsupport::CodePageScope codePage(c.codePage);
    const auto text = [&](const std::string& utf8) { return platform::CodePageText(c.codePage, utf8); };
    std::filesystem::create_directories(dir_.path() / c.folder);
    const std::string folder = dir_.path().string() + "\\" + text(c.folder) + "\\";
    const std::filesystem::path saved = dir_.path() / c.folder / c.saved;
    testsupport::ScriptedUi ui;
    ui.AnswerFiles({folder + text(c.typed)}, 2);
    EXPECT_EQ(list_.SaveToFile(false), 1) << c.folder;
    EXPECT_EQ(ReadFile(saved.string()), kCsv);
    ui.AnswerFiles({folder + text(c.typed)}, 2);
    ui.AnswerButton(platform::IDOK);
    EXPECT_EQ(list_.SaveToFile(true), 1);
    EXPECT_EQ(ReadFile(saved.string()), "\"Account\",\"Amount\"\r\n");  // replaced by the selection
    ASSERT_EQ(ui.calls().size(), 3u);
    EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(2).text.find(folder + text(c.saved)), 0u);
    EXPECT_EQ(std::filesystem::directory_iterator(dir_.path() / c.folder)->path(), saved);
  }
}

// The workbook of a list saved to a path ending in XLS (any case): the visible captions, then a
// row per saved row; the spreadsheet's refusal passes to the caller.
class ListViewWorkbookTest : public excelapp_test::ExcelappTest {
 protected:
  ListViewWorkbookTest() {
    list_.SetColumns("Account:10:L; Amount:10:R; Key:-1:L");
    list_.Add(STLUtil::StringList{"A01", "007", "17"});
    list_.Add(STLUtil::StringList{"A02", "1.50", "18"});
  }
  TQVListView list_{nullptr};
};

// The workbook of a list saved through the dialog into a folder of Chinese characters and a
// space: the spreadsheet names its file in UTF-8 and reads it back from the code page's text.
TEST_F(ListViewWorkbookTest, SavesThroughTheDialogIntoAFolderBeyondAscii) {
  struct Case {
    unsigned codePage;
    std::string folder;
    std::string name;
  };
  for (const Case& c : {Case{platform::kCodePageGbk, "导出 目录", "报表"},
                        Case{platform::kCodePageBig5, "匯出 目錄", "報表"}}) {
    testsupport::CodePageScope codePage(c.codePage);
    const auto text = [&](const std::string& utf8) { return platform::CodePageText(c.codePage, utf8); };
    std::filesystem::create_directories(dir_.path() / c.folder);
    const std::string chosen = dir_.path().string() + "\\" + text(c.folder) + "\\" + text(c.name);
    testsupport::ScriptedUi ui;
    ui.AnswerFiles({chosen + ".doc"}, 1);
    EXPECT_EQ(list_.SaveToFile(false), 1) << c.folder;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / c.folder / (c.name + ".xls")));
    EXPECT_EQ(ReadBack(chosen + ".xls"),
              (excelapp_test::Rows{{"Account", "Amount"}, {"A01", "007"}, {"A02", "1.50"}}));
  }
}

TEST_F(ListViewWorkbookTest, SavesVisibleColumnsAsTexts) {
  EXPECT_EQ(list_.SaveToFile(dir_.File("list.Xls"), false), 1);
  EXPECT_EQ(ReadBack(dir_.File("list.Xls")), (excelapp_test::Rows{{"Account", "Amount"}, {"A01", "007"}, {"A02", "1.50"}}));
  EXPECT_EQ(list_.SaveToFile(dir_.File("none.XLS"), true), 1);
  EXPECT_EQ(ReadBack(dir_.File("none.XLS")), (excelapp_test::Rows{{"Account", "Amount"}}));

  control_.FailNext("SaveAs", "the disk is full");
  EXPECT_THROW(list_.SaveToFile(dir_.File("full.xls"), false), vcl::EOleException);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("full.xls")));
}

}  // namespace
