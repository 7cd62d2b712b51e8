// The spreadsheet export of QVBase: the workbook password, the independent reader's view of a
// saved file, and the sample installation's registration.
#include <algorithm>
#include <filesystem>

#include "platform/codepage.h"
#include "tests/components/excelappfixture.h"
#include "tests/support/runprogram.h"

namespace excelapp_test {
namespace {

QVStringVector2D Table(const Rows& rows) {
  QVStringVector2D table;
  for (const auto& row : rows) {
    QVStringVector cells;
    for (const auto& cell : row) cells.push_back(QVString(cell));
    table.push_back(cells);
  }
  return table;
}

// The call passes a password, which the export must reject before saving: the test expects an
// EOleException whose message mentions "password", no file at the path, the password put recorded
// with its value hidden, and no SaveAs call.
TEST_F(ExcelappTest, APasswordIsRefusedAndNoUnprotectedFileIsSaved) {
  const std::string path = dir_.File("secret.xls");
  try {
    Excelapp::WriteTableToWorkbook(path, Table({{"x"}}), QVString("secret"));
    ADD_FAILURE() << "nothing raised";
  } catch (const vcl::EOleException& error) {
    EXPECT_NE(error.Message().find("password"), std::string::npos) << error.Message();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  const auto record = control_.Record();
  EXPECT_NE(std::find(record.begin(), record.end(), "Workbook.Password put (hidden)"), record.end());
  EXPECT_EQ(control_.Calls("SaveAs"), 0);
}

TEST_F(ExcelappTest, AnIndependentReaderSeesTextsInTheTextFormat) {
  const std::string path = dir_.File("texts.xls");
  // CodePageText turns the characters into bytes of the current ANSI code page, so the reader sees
  // them only if the export converts those bytes back correctly.
  const std::string chinese = platform::CodePageText(platform::GetACP(), "中文");
  Excelapp::WriteTableToWorkbook(path, Table({{"007", "1.50"}, {"", chinese}}), QVString());
  if (!std::filesystem::exists(QV_PYTHON3)) GTEST_SKIP() << QV_PYTHON3 << " is missing: the independent check is skipped";
  // Started directly, its errors in its output: no shell between.
  const testsupport::ProgramRun run = testsupport::RunProgram({QV_PYTHON3, QV_READ_XLSX, path}, true);
  // The reading script exits with 77 when openpyxl cannot be loaded; that is a skip, not a
  // failure.
  if (run.Exited(77)) {
    GTEST_SKIP() << "python3-openpyxl is not installed: the independent reader's check is skipped";
  }
  ASSERT_TRUE(run.Exited(0)) << run.output;
  // The empty cell A2 produces no line, and every written cell is a string in the "@" format, so
  // "007" keeps its leading zeros and "1.50" its trailing zero.
  EXPECT_EQ(run.output, "A1 str @ 007\nB1 str @ 1.50\nB2 str @ 中文\n");
}

TEST_F(ExcelappTest, TheSampleInstallationRegistersTheStandInOfItsBinFolder) {
  // The registry file points the export at the copy in the sample's bin folder, so that copy must
  // get the SaveAs and the build's control_ no call at all.
  SpreadsheetControl sample(std::string(QV_SAMPLE) + "/bin/spreadsheet.so");
  platform::SetRegistryFile(std::string(QV_SAMPLE) + "/registry.reg");
  const std::string path = dir_.File("sample.xls");
  Excelapp::WriteTableToWorkbook(path, Table({{"sample"}}), QVString());
  EXPECT_EQ(sample.Calls("SaveAs"), 1);
  EXPECT_EQ(control_.Calls(), 0) << "the copy in the sample's bin folder answered, not the build's";
  // After the reset, no object of the sample may still be outstanding.
  sample.Reset();
  EXPECT_EQ(sample.Outstanding(), 0);
  EXPECT_EQ(ReadBack(path), (Rows{{"sample"}}));
}

}  // namespace
}  // namespace excelapp_test
