/*
 * Tests the CSV writer. CsvQuoteField quotes a field only when it holds a comma, a quote or a line
 * break; it doubles each quote and writes every line break as CR LF. SavePropertiesAsCsv splits
 * the column list on its separator and writes the quoted column names as a header. It then writes
 * one line per record, adding to each record any column it lacks, and replaces the target file
 * whole. The last test reads the output back with Python's csv module and compares the fields byte
 * for byte.
 */
#include "core/csvwriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hexbytes.h"
#include "tests/support/readfile.h"
#include "tests/support/runprogram.h"
#include "tests/support/tempdir.h"

namespace {

using Fields = std::map<std::string, std::string>;

#if QV_EDITION_V1
using CsvRecords = std::vector<std::map<std::string, std::string>>;
// The earlier edition ends the last record line with CR LF too.
const std::string kEnd = "\r\n";
#else
using CsvRecords = QVPropertyVector;
// QVBase writes no line break after the last record line, so the expected texts here end with
// nothing added.
const std::string kEnd;
#endif

// Builds the edition's record list from plain maps. emplace_back returns the new record, so its
// fields are filled in place.
CsvRecords MakeRecords(const std::vector<Fields>& rows) {
  CsvRecords list;
  for (const Fields& fields : rows) {
    auto& record = list.emplace_back();
    for (const auto& [name, value] : fields) record[name] = value;
  }
  return list;
}

using testsupport::ReadFile;

// A lone CR and a lone LF each become CR LF, and a CR LF pair stays one break: "\r\r\n\n" is read
// as CR, CR LF, LF and gives three breaks. Blanks at either end, ';', tabs and non-ASCII bytes do
// not cause quoting.
TEST(CsvQuoteFieldTest, QuotesOnlyWhatNeedsIt) {
  struct Case {
    std::string value, field;
  };
  const Case cases[] = {
      {"a\r\nb", "\"a\r\nb\""},
      {"a\rb", "\"a\r\nb\""},
      {"a\nb", "\"a\r\nb\""},
      {"\r\r\n\n", "\"\r\n\r\n\r\n\""},
      {"  a b  ", "  a b  "},
      {"a;b\tc", "a;b\tc"},
      {"Li, Lei", "\"Li, Lei\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"", ""},
      {"\xD6\xD0,\xCE\xC4", "\"\xD6\xD0,\xCE\xC4\""},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvQuoteField(c.value), c.field) << testing::PrintToString(c.value);
}

TEST(SavePropertiesAsCsvTest, HeaderThenOneLinePerRecord) {
  testsupport::TempDir dir;
  const std::string path = dir.File("list.csv");
  // The second record lacks AMT. Its line ends in an empty field after the comma.
  CsvRecords records = MakeRecords({{{"NAME", "Li, Lei"}, {"AMT", "1.00"}}, {{"NAME", "say \"hi\""}}});
  ASSERT_TRUE(SavePropertiesAsCsv(records, path, "NAME;AMT", ";"));
  EXPECT_EQ(ReadFile(path),
            "\"NAME\",\"AMT\"\r\n"
            "\"Li, Lei\",1.00\r\n"
            "\"say \"\"hi\"\"\"," +
                kEnd);
  // The record that lacked AMT now holds it, empty.
  EXPECT_EQ(records[1].size(), 2u);
  // Read only after the size check, because operator[] inserts a missing key itself and would hide
  // whether the writer added it.
  EXPECT_EQ(records[1]["AMT"], "");
}

// An empty list still gets the header line with its CR LF. " 2 " keeps its blanks and is not
// quoted.
TEST(SavePropertiesAsCsvTest, EmptyListAndOneRecord) {
  testsupport::TempDir dir;
  CsvRecords none;
  ASSERT_TRUE(SavePropertiesAsCsv(none, dir.File("a.csv"), "A;B", ";"));
  EXPECT_EQ(ReadFile(dir.File("a.csv")), "\"A\",\"B\"\r\n");
  CsvRecords one = MakeRecords({{{"A", "1"}, {"B", " 2 "}}});
  ASSERT_TRUE(SavePropertiesAsCsv(one, dir.File("b.csv"), "A;B", ";"));
  EXPECT_EQ(ReadFile(dir.File("b.csv")), "\"A\",\"B\"\r\n1, 2 " + kEnd);
}

// The quote is doubled only in the written header. The record is still looked up by the raw name.
TEST(SavePropertiesAsCsvTest, QuotesInColumnNamesAreDoubled) {
  testsupport::TempDir dir;
  CsvRecords records = MakeRecords({{{"A\"B", "x"}}});
  ASSERT_TRUE(SavePropertiesAsCsv(records, dir.File("q.csv"), "A\"B", ";"));
  EXPECT_EQ(ReadFile(dir.File("q.csv")), "\"A\"\"B\"\r\nx" + kEnd);
}

// An empty piece between separators is kept as an empty column by the earlier edition and dropped
// by QVBase, which writes only a CR LF for an empty column list.
TEST(SavePropertiesAsCsvTest, EmptyPiecesOfTheColumnList) {
  testsupport::TempDir dir;
  CsvRecords records = MakeRecords({{{"A", "1"}, {"B", "2"}}});
  ASSERT_TRUE(SavePropertiesAsCsv(records, dir.File("c.csv"), "A;;B", ";"));
#if QV_EDITION_V1
  EXPECT_EQ(ReadFile(dir.File("c.csv")), "\"A\",\"\",\"B\"\r\n1,,2\r\n");
#else
  EXPECT_EQ(ReadFile(dir.File("c.csv")), "\"A\",\"B\"\r\n1,2");
  ASSERT_TRUE(SavePropertiesAsCsv(records, dir.File("d.csv"), "", ";"));
  EXPECT_EQ(ReadFile(dir.File("d.csv")), "\r\n");
#endif
}

// The old 5000 bytes would survive past the new text if the file were overwritten in place. The
// count of one entry shows that no temporary file is left beside it.
TEST(SavePropertiesAsCsvTest, ReplacesAnExistingFileWhole) {
  testsupport::TempDir dir;
  const std::string path = dir.File("old.csv");
  std::ofstream(path, std::ios::binary) << std::string(5000, 'z');
  CsvRecords records = MakeRecords({{{"A", "1"}}});
  ASSERT_TRUE(SavePropertiesAsCsv(records, path, "A", ";"));
  EXPECT_EQ(ReadFile(path), "\"A\"\r\n1" + kEnd);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(SavePropertiesAsCsvTest, PathTextsWithBackslashesReachTheFile) {
  testsupport::TempDir dir;
  std::filesystem::create_directory(dir.File("Export"));
  CsvRecords records = MakeRecords({{{"A", "1"}}});
  // Backslashes in the path text are taken as separators, so the file lands inside the Export
  // folder.
  ASSERT_TRUE(SavePropertiesAsCsv(records, dir.path().string() + "\\Export\\list.csv", "A", ";"));
  EXPECT_EQ(ReadFile(dir.File("Export/list.csv")), "\"A\"\r\n1" + kEnd);
}

TEST(SavePropertiesAsCsvTest, FailedWriteIsReported) {
  testsupport::TempDir dir;
  CsvRecords records = MakeRecords({{{"A", "1"}}});
  EXPECT_FALSE(SavePropertiesAsCsv(records, dir.File("missing/list.csv"), "A", ";"));
  // A folder in the way of the file: nothing is replaced and no temporary file stays behind.
  std::filesystem::create_directory(dir.File("taken"));
  EXPECT_FALSE(SavePropertiesAsCsv(records, dir.File("taken"), "A", ";"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Each row as its fields in hex, joined by '|', one row a line.
std::string HexRows(const std::vector<std::vector<std::string>>& rows) {
  // Hex lets CR, LF and non-ASCII bytes compare exactly, in the same form the Python script
  // prints.
  std::ostringstream out;
  for (const auto& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out << '|';
      out << testsupport::PackedHex(row[i]);
    }
    out << '\n';
  }
  return out.str();
}

TEST(SavePropertiesAsCsvTest, StandardCsvReaderReadsTheSameFields) {
  testsupport::TempDir dir;
  const std::string csvPath = dir.File("export.csv");
  const std::string scriptPath = dir.File("read.py");
  // newline='' keeps line breaks inside quoted fields as they are, and latin-1 maps each byte to
  // one code point, so the printed hex gives back the raw bytes.
  std::ofstream(scriptPath) << "import csv, sys\n"
                               "with open(sys.argv[1], newline='', encoding='latin-1') as f:\n"
                               "    for row in csv.reader(f):\n"
                               "        print('|'.join(field.encode('latin-1').hex() for field in row))\n";
  CsvRecords records = MakeRecords({
      {{"NAME", "Li, Lei"}, {"MEMO", "line 1\r\nline 2"}, {"AMT", "-1.00"}, {"Q\"T", "say \"hi\""}},
      {{"NAME", "\xD6\xD0\xCE\xC4"}, {"MEMO", "a\rb\nc"}, {"AMT", " 2 "}},
      {{"NAME", ""}, {"MEMO", "\"\""}, {"AMT", "x;y\tz"}, {"Q\"T", ","}},
  });
  ASSERT_TRUE(SavePropertiesAsCsv(records, csvPath, "NAME;MEMO;AMT;Q\"T", ";"));

  // Debian's interpreter, started directly: no shell, no version manager's shim.
  const testsupport::ProgramRun run = testsupport::RunProgram({QV_PYTHON3, scriptPath, csvPath});
  // Without a clean exit the output holds no rows to compare.
  ASSERT_TRUE(run.Exited(0)) << QV_PYTHON3 << " could not read the file";

  // The writer's changes show up here: "a\rb\nc" comes back with CR LF breaks, and the missing Q"T
  // field of the second record reads as empty.
  EXPECT_EQ(run.output, HexRows({
                        {"NAME", "MEMO", "AMT", "Q\"T"},
                        {"Li, Lei", "line 1\r\nline 2", "-1.00", "say \"hi\""},
                        {"\xD6\xD0\xCE\xC4", "a\r\nb\r\nc", " 2 ", ""},
                        {"", "\"\"", "x;y\tz", ","},
                    }));
}

}  // namespace
