// The spreadsheet export against the spreadsheet stand-in, in both editions.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "tests/components/excelappfixture.h"
#include "tests/support/codepagescope.h"

namespace excelapp_test {
namespace {
using platform::ComPtr;
using platform::ComVariant;
using platform::IDispatch;
using platform::LONG;

// The calls that clear sheet 1 of the workbook found and write one row of one cell into it.
std::vector<std::string> SheetCalls() {
  // Sheet 1 is cleared first: SpecialCells with 11 on all cells gives the used area's far corner,
  // and the range from A1 to that corner is deleted. Then the single row is written as one block,
  // with the "@" format set before the values so they land as text.
  return {"Workbook.Worksheets get",
          "Worksheets.Item get 1",
          "Worksheet.Cells get",
          "Range.SpecialCells method 11",
          "Worksheet.Cells get 1, 1",
          "Worksheet.Range get Range, Range",
          "Range.Delete method",
          "Worksheet.Cells get 1, 1",
          "Worksheet.Cells get 1, 1",
          "Worksheet.Range get Range, Range",
          "Range.NumberFormatLocal put \"@\"",
          "Range.Value put array[1..1,1..1]"};
}

// head is taken by value, so the caller's vector is unchanged and the joined copy is returned.
std::vector<std::string> JoinedCalls(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The lines a block of rows first to last (from 1) and its width adds to the record.
std::vector<std::string> BlockCalls(int first, int last, int width) {
  // For example, BlockCalls(101, 150, 5) gives "Cells get 101, 1", "Cells get 150, 5", the Range,
  // the "@" format and "Value put array[101..150,1..5]".
  const std::string rows = std::to_string(first) + ".." + std::to_string(last);
  return {"Worksheet.Cells get " + std::to_string(first) + ", 1",
          "Worksheet.Cells get " + std::to_string(last) + ", " + std::to_string(width),
          "Worksheet.Range get Range, Range", "Range.NumberFormatLocal put \"@\"",
          "Range.Value put array[" + rows + ",1.." + std::to_string(width) + "]"};
}

// The record's lines that name the blocks (from the first "Cells" after the "Delete").
std::vector<std::string> BlockLines(const std::vector<std::string>& record) {
  // The block lines lie between the delete and the first "Workbook." line (SaveAs or Save); a
  // record without a delete yields none.
  auto start = std::find(record.begin(), record.end(), "Range.Delete method");
  if (start == record.end()) return {};
  // rfind at position 0 only matches at the start, so this is a prefix test.
  auto end = std::find_if(start, record.end(), [](const std::string& line) { return line.rfind("Workbook.", 0) == 0; });
  return {start + 1, end};
}

TEST_F(ExcelappTest, EachRoadToTheWorkbookMakesItsCalls) {
  const std::string path = dir_.File("Report.xls");
  const std::string quotedPath = "\"" + path + "\"";

  // A new path: a workbook added and saved as the path.
  Write(path, {{"first"}});
  // No workbook is open, so Count is read but no Item or FullName is compared; a workbook is added
  // and saved under the quoted path.
  EXPECT_EQ(control_.Record(),
            JoinedCalls(JoinedCalls({"Application.Visible put true", "Application.Workbooks get",
                                     "Workbooks.Count get", "Workbooks.Add method"},
                                    SheetCalls()),
                        {"Workbook.SaveAs method " + quotedPath}));
  EXPECT_EQ(ReadBack(path), (Rows{{"first"}}));

  // The file exists and is not open; another workbook is: it is opened, taken as the workbook
  // after the others (Count + 1) and saved as the path.
  control_.Reset();
  {
    // AttachSpreadsheetApp returning false means the application had to be started; adding a
    // workbook leaves one open that does not match the path.
    ComPtr<IDispatch> application;
    EXPECT_FALSE(Excelapp::AttachSpreadsheetApp(application)) << "started, none was running";
    const auto workbooks = Excelapp::DispatchOf(Excelapp::OlePropertyGet(application.Get(), "Workbooks"));
    Excelapp::OleFunction(workbooks.Get(), "Add");
  }
  // Only the calls after this index belong to the next write, so the record is sliced from here.
  size_t before = control_.Record().size();
  Write(path, {{"second"}});
  std::vector<std::string> record = control_.Record();
  // Workbook 1's FullName does not match, so the file is opened with the arguments 0 and false,
  // and Item 2, one past the previous Count, is taken as the opened workbook.
  EXPECT_EQ(
      std::vector<std::string>(record.begin() + static_cast<std::ptrdiff_t>(before), record.end()),
      JoinedCalls(JoinedCalls({"Application.Visible put true", "Application.Workbooks get",
                               "Workbooks.Count get", "Workbooks.Item get 1", "Workbook.FullName get",
                               "Workbooks.Open method " + quotedPath + ", 0, false", "Workbooks.Item get 2"},
                              SheetCalls()),
                  {"Workbook.SaveAs method " + quotedPath}));
  EXPECT_EQ(ReadBack(path), (Rows{{"second"}}));

  // Open under another letter case: found by its full name, written into and saved.
  before = record.size();
  // FullName matches regardless of case, so the open workbook is reused and Save is called instead
  // of SaveAs; no file appears under the upper-case name.
  const std::string upper = dir_.File("REPORT.XLS");
  Write(upper, {{"third"}});
  record = control_.Record();
  EXPECT_EQ(std::vector<std::string>(record.begin() + static_cast<std::ptrdiff_t>(before), record.end()),
            JoinedCalls(JoinedCalls({"Application.Visible put true", "Application.Workbooks get",
                                     "Workbooks.Count get", "Workbooks.Item get 1", "Workbook.FullName get",
                                     "Workbooks.Item get 2", "Workbook.FullName get"},
                                    SheetCalls()),
                        {"Workbook.Save method"}));
  EXPECT_EQ(ReadBack(path), (Rows{{"third"}}));
  EXPECT_FALSE(std::filesystem::exists(upper));
}

TEST_F(ExcelappTest, RowsTravelInBlocksOfAHundredAsWideAsTheLongestRowSoFar) {
  const auto numbered = [](int count, int width) {
    Rows rows;
    for (int r = 1; r <= count; ++r) {
      rows.emplace_back();
      for (int k = 1; k <= width; ++k) rows.back().push_back("r" + std::to_string(r) + "c" + std::to_string(k));
    }
    return rows;
  };
  Rows widening = numbered(150, 2);
  // Row 121 grows to five cells, one of them empty in the middle; row 141 is cut to one cell.
  widening[120].push_back("wide");  // row 121: five cells
  widening[120].push_back("");
  widening[120].push_back("end");
  widening[140].resize(1);  // row 141: shorter than the block
  // 100 empty rows give the first block a width of 0, which would mean column 0, so that block is
  // skipped and only row 101, one cell wide, is written.
  Rows emptyFirst(100);
  emptyFirst.push_back({"late"});
  struct Case {
    const char* what;
    Rows rows;
    std::vector<std::string> blocks;
  };
  const Case cases[] = {
      {"250 rows in three blocks", numbered(250, 3),
       JoinedCalls(JoinedCalls(BlockCalls(1, 100, 3), BlockCalls(101, 200, 3)), BlockCalls(201, 250, 3))},
      {"a row wider than those before widens its block and the later ones", widening,
       JoinedCalls(BlockCalls(1, 100, 2), BlockCalls(101, 150, 5))},
      {"a first block of empty rows is skipped: no column 0", emptyFirst, BlockCalls(101, 101, 1)},
      {"an empty table clears the sheet and writes nothing", Rows{}, {}},
  };
  for (const Case& c : cases) {
    const std::string path = dir_.File("blocks.xls");
    std::filesystem::remove(path);
    control_.Reset();
    Write(path, c.rows);
    EXPECT_EQ(BlockLines(control_.Record()), c.blocks) << c.what;
    // The read-back drops trailing empty cells and trailing empty rows, so the expected rows are
    // trimmed the same way; the empty cell inside row 121 stays.
    Rows expected = c.rows;
    for (auto& row : expected) {
      while (!row.empty() && row.back().empty()) row.pop_back();
    }
    while (!expected.empty() && expected.back().empty()) expected.pop_back();
    EXPECT_EQ(ReadBack(path), expected) << c.what;
    // Five calls a block besides a constant part.
    EXPECT_EQ(control_.Calls(), 12 + 5 * static_cast<int64_t>(c.blocks.size() / 5)) << c.what;
  }
}

TEST_F(ExcelappTest, EarlierContentsOfSheetOneGoAlsoWhenTheWorkbookIsOpen) {
  const std::string path = dir_.File("kept.xls");
  // The second, smaller write must leave nothing of the first table's other cells or rows.
  Write(path, {{"a", "b", "c"}, {"d", "e", "f"}, {"g"}});
  Write(path, {{"x"}});
  EXPECT_EQ(ReadBack(path), (Rows{{"x"}}));
}

TEST_F(ExcelappTest, TextsArriveAsTheTextsTheyAreInTheirCodePage) {
  const std::string path = dir_.File("texts.xls");
  // In the text format, leading zeros, trailing decimals, signs and date-like texts come back
  // exactly as written.
  Write(path, {{"007", "1.50", "-3", "2024-01-31"}});
  EXPECT_EQ(ReadBack(path), (Rows{{"007", "1.50", "-3", "2024-01-31"}}));

  for (unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    // The scope sets the process code page for this iteration only, so the same characters are
    // sent as GBK bytes and then as Big5 bytes.
    testsupport::CodePageScope scope(codePage);
    const std::string chinese = platform::CodePageText(codePage, "中文");
    control_.Reset();
    Write(path, {{chinese, "a" + chinese + "b"}});
    EXPECT_EQ(ReadBack(path), (Rows{{"中文", "a中文b"}})) << codePage;
  }
}

TEST_F(ExcelappTest, FailuresRaiseTheOleErrorAndReleaseWhatWasHeld) {
  const std::string unreadable = dir_.File("unreadable.xls");
  std::ofstream(unreadable) << "not a workbook";
  struct Case {
    const char* what;
    std::function<void()> before;
    std::string path;
    platform::HRESULT code;
    const char* text;  // a part of the message
  };
  // The flag records whether COM was uninitialised, so the loop can initialise it again after that
  // case.
  bool uninitialised = false;
  const Case cases[] = {
      {"no spreadsheet application registered", [&] { platform::SetRegistryFile(dir_.File("empty.reg")); },
       dir_.File("a.xls"), platform::CO_E_CLASSSTRING, "Invalid class string"},
      {"COM not initialised on this thread",
       [&] {
         platform::CoUninitialize();
         uninitialised = true;
       },
       dir_.File("a.xls"), platform::CO_E_NOTINITIALIZED, "CoInitialize has not been called"},
      {"an existing file it cannot read", [] {}, unreadable, platform::E_FAIL, "cannot open"},
      {"a folder that is not there", [] {}, dir_.File("missing/a.xls"), platform::E_FAIL, "cannot save"},
      {"the application refuses the save", [&] { control_.FailNext("SaveAs", "the user cancelled"); },
       dir_.File("b.xls"), platform::E_FAIL, "the user cancelled"},
  };
  for (const Case& c : cases) {
    control_.Reset();
    c.before();
    try {
      Write(c.path, {{"x"}});
      ADD_FAILURE() << c.what << ": nothing raised";
    } catch (const vcl::EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode(), c.code) << c.what;
      EXPECT_NE(error.Message().find(c.text), std::string::npos) << c.what << ": " << error.Message();
    }
    // The registry and COM are restored after every case, so each case starts from a working
    // setup; std::exchange also clears the flag.
    platform::SetRegistryFile(dir_.File("registry.reg"));
    if (std::exchange(uninitialised, false)) platform::CoInitialize(nullptr);
    control_.Reset();
    // Every failure must release what it held: after the reset, no object may be outstanding.
    EXPECT_EQ(control_.Outstanding(), 0) << c.what;
  }
  // A failed open must not rewrite the unreadable file, and no failing case may leave a.xls or
  // b.xls behind.
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(unreadable, bytes));
  EXPECT_EQ(bytes, "not a workbook") << "the unreadable file is left as it was";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("a.xls")));
  EXPECT_FALSE(std::filesystem::exists(dir_.File("b.xls")));
}

TEST_F(ExcelappTest, AThreadThatDidNotInitialiseComCannotExport) {
  std::string message;
  platform::HRESULT code = platform::S_OK;
  // The new thread never calls CoInitialize. The error is caught inside the thread because an
  // exception escaping a std::thread would terminate the process.
  std::thread other([&] {
    try {
      Write(dir_.File("thread.xls"), {{"x"}});
    } catch (const vcl::EOleSysError& error) {
      code = error.ErrorCode();
      message = error.Message();
    }
  });
  other.join();
  EXPECT_EQ(code, platform::CO_E_NOTINITIALIZED);
  EXPECT_EQ(message, "CoInitialize has not been called.");
  // This thread initialised COM and exports.
  Write(dir_.File("thread.xls"), {{"x"}});
  EXPECT_EQ(ReadBack(dir_.File("thread.xls")), (Rows{{"x"}}));
}

// The stand-in's objects down to sheet 1 of a workbook added to the running application.
struct AddedWorkbook {
  // Each object is taken from the one before it: application, Workbooks, Add, Worksheets, Item 1.
  AddedWorkbook() {
    Excelapp::AttachSpreadsheetApp(application);
    workbooks = Excelapp::DispatchOf(Excelapp::OlePropertyGet(application.Get(), "Workbooks"));
    workbook = Excelapp::DispatchOf(Excelapp::OleFunction(workbooks.Get(), "Add"));
    sheets = Excelapp::DispatchOf(Excelapp::OlePropertyGet(workbook.Get(), "Worksheets"));
    sheet = Excelapp::DispatchOf(Excelapp::OlePropertyGet(sheets.Get(), "Item", {ComVariant(LONG{1})}));
  }

  ComPtr<IDispatch> application;
  ComPtr<IDispatch> workbooks;
  ComPtr<IDispatch> workbook;
  ComPtr<IDispatch> sheets;
  ComPtr<IDispatch> sheet;
};

TEST_F(ExcelappTest, TheStandInAnswersItsMembersOnlyAndCellsFromRowAndColumnOne) {
  const AddedWorkbook added;
  const auto& [application, workbooks, workbook, sheets, sheet] = added;

  // Each name exists on some other object but not on the one it is paired with, so the lookup must
  // fail with DISP_E_UNKNOWNNAME.
  for (const auto& [object, name] : {std::pair<IDispatch*, const char*>{application.Get(), "Quit"},
                                     {workbooks.Get(), "Close"},
                                     {sheets.Get(), "Count"},
                                     {sheet.Get(), "Value"}}) {
    try {
      Excelapp::OlePropertyGet(object, name);
      ADD_FAILURE() << name << " answered";
    } catch (const vcl::EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode(), platform::DISP_E_UNKNOWNNAME) << name;
    }
  }
  // A zero row or column, a negative row and a row past the last one are all refused with
  // DISP_E_BADINDEX, raised as an EOleException whose source is "Spreadsheet".
  for (const auto& [row, column] : {std::pair<LONG, LONG>{0, 1}, {1, 0}, {-1, 5}, {1048577, 1}}) {
    try {
      Excelapp::OlePropertyGet(sheet.Get(), "Cells", {ComVariant(row), ComVariant(column)});
      ADD_FAILURE() << row << "," << column << " answered";
    } catch (const vcl::EOleException& error) {
      EXPECT_EQ(error.ErrorCode(), platform::DISP_E_BADINDEX);
      EXPECT_EQ(error.Source(), "Spreadsheet");
      EXPECT_NE(error.Message().find("outside the sheet"), std::string::npos) << error.Message();
    }
  }
}

TEST_F(ExcelappTest, TheStandInsRangesChangeTheirOwnCellsOnly) {
  const AddedWorkbook added;
  const auto& [application, workbooks, workbook, sheets, sheet] = added;
  // A range is built the way the export builds it: two Cells corners passed to Range.
  const auto range = [&sheet = sheet](LONG top, LONG left, LONG bottom, LONG right) {
    const ComVariant first = Excelapp::OlePropertyGet(sheet.Get(), "Cells", {ComVariant(top), ComVariant(left)});
    const ComVariant last = Excelapp::OlePropertyGet(sheet.Get(), "Cells", {ComVariant(bottom), ComVariant(right)});
    return Excelapp::DispatchOf(Excelapp::OlePropertyGet(sheet.Get(), "Range", {first, last}));
  };
  const auto text = [](std::u16string_view value) { return ComVariant(value); };

  // Row 1 in the text format through column 3, then columns 2 to 4 back in the general one.
  Excelapp::OlePropertySet(range(1, 1, 1, 3).Get(), "NumberFormatLocal", text(u"@"));
  // Columns 2 to 4 of rows 1 and 2 go back to General, so A1 alone keeps the text format.
  Excelapp::OlePropertySet(range(1, 2, 2, 4).Get(), "NumberFormatLocal", text(u"General"));
  // One value for columns 1 and 2 only: a text where the text format stayed, a number where it
  // went; column 3, held by the row, stays empty.
  Excelapp::OlePropertySet(range(1, 1, 1, 2).Get(), "Value", text(u"12"));
  // An array over rows 2 and 3: its empty elements empty the cells held and make no others.
  Excelapp::OlePropertySet(range(2, 1, 2, 3).Get(), "Value", text(u"old"));
  // Each SAFEARRAYBOUND is {element count, lower bound}: 2 rows by 3 columns, both indexed from 1.
  // Only columns 1 and 3 of array row 1 are filled.
  const platform::SAFEARRAYBOUND bounds[2] = {{2, 1}, {3, 1}};
  ComVariant values = ComVariant::AdoptArray(platform::SafeArrayCreate(platform::VT_VARIANT, 2, bounds));
  ASSERT_EQ(values.vt, platform::VT_ARRAY | platform::VT_VARIANT);
  for (const auto& [column, value] : {std::pair<LONG, std::u16string_view>{1, u"5"}, {3, u"x"}}) {
    const LONG indices[2] = {1, column};
    const ComVariant element(value);
    ASSERT_EQ(platform::SafeArrayPutElement(values.parray, indices, &element), platform::S_OK);
  }
  // Array row 1 sets A2 to 5 and C2 to "x", and its empty middle element clears the "old" in B2;
  // the empty array row 2 creates no cells in row 3.
  Excelapp::OlePropertySet(range(2, 1, 3, 3).Get(), "Value", values);

  const std::string path = dir_.File("ranges.xls");
  Excelapp::OleProcedure(workbook.Get(), "SaveAs", {ComVariant(vcl::AnsiToWide(path))});
  // In the expected rows, a cell stored as a number reads back as "#" and its value with six
  // decimals: B1 and A2 took numbers because they are not in the text format.
  EXPECT_EQ(ReadBack(path), (Rows{{"12", "#12.000000"}, {"#5.000000", "", "x"}}));
}

}  // namespace
}  // namespace excelapp_test
