// The filter helpers that only QVBaseV1 holds.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/big5text.h"
#include "tests/support/codepagescope.h"
#include "util/dialogfilter.h"

namespace {

using testsupport::Big5Text;

TEST(DialogFilterTest, DefaultFilterMovesTheMatchingEntryToTheFront) {
  struct Case {
    std::string filter;
    std::string name;
    std::string result;
  };
  const std::string three = "Text (*.txt)|*.txt|CSV (*.csv)|*.csv|All (*.*)|*.*";
  const std::string four = Big5Text("四");  // A5 7C: its trail byte is a '|'
  const Case cases[] = {
      {three, "a.csv", "CSV (*.csv)|*.csv|Text (*.txt)|*.txt|All (*.*)|*.*"},
      {three, "C:\\Data\\A.CSV", "CSV (*.csv)|*.csv|Text (*.txt)|*.txt|All (*.*)|*.*"},
      // The matching entry ends the filter.
      {"Text (*.txt)|*.txt|CSV (*.csv)|*.csv", "a.csv", "CSV (*.csv)|*.csv|Text (*.txt)|*.txt"},
      {three, "a.txt", three},  // already first
      {three, "a.doc", three},  // no match
      {three, "a", three},      // no extension
      {three, "C:\\my.csv\\a", three},
      // Descriptions without parentheses: the first occurrence lies in a description.
      {"*.txt|*.txt|*.csv|*.csv", "a.csv", "*.csv|*.csv|*.txt|*.txt"},
      // A description without its pattern in parentheses still matches by its pattern.
      {"Text (*.txt)|*.txt|CSV|*.csv|All (*.*)|*.*", "a.csv", "CSV|*.csv|Text (*.txt)|*.txt|All (*.*)|*.*"},
      // Occurrences with no '|' before them leave the filter as it was.
      {"(*.csv *.csv)", "a.csv", "(*.csv *.csv)"},
      {"Text (*.txt)|*.txt|" + four + " (*.csv)|*.csv", "a.csv", four + " (*.csv)|*.csv|Text (*.txt)|*.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultFilter(c.filter, c.name), c.result) << c.filter << " " << c.name;
}

TEST(DialogFilterTest, GetMultipleFilesAppends) {
  std::vector<std::string> files = {"kept"};
  GetMultipleFiles("C:\\Data|a.txt|b.txt", files);
  GetMultipleFiles("C:\\|a.txt", files);
  GetMultipleFiles("C:\\Data\\one.txt", files);
  GetMultipleFiles("/home/li/|c.txt", files);
  EXPECT_EQ(files, (std::vector<std::string>{"kept", "C:\\Data\\a.txt", "C:\\Data\\b.txt", "C:\\a.txt",
                                             "C:\\Data\\one.txt", "/home/li/c.txt"}));
}

TEST(DialogFilterTest, GetMultipleFilesInFoldersWithTrailBytes) {
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  const std::string folder = "C:\\" + Big5Text("許");  // ends in the trail byte 5C
  const std::string name = Big5Text("四") + ".txt";    // holds the trail byte 7C
  std::vector<std::string> files;
  GetMultipleFiles(folder + "|" + name + "|b.txt", files);
  EXPECT_EQ(files, (std::vector<std::string>{folder + "\\" + name, folder + "\\b.txt"}));
}

}  // namespace
