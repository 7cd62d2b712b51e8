// The filter helpers that both editions hold.
#include "util/dialogfilter.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/big5text.h"
#include "tests/support/codepagescope.h"

namespace {

using testsupport::Big5Text;

// Each entry in kTextAll is a description and then a pattern, split by '|', so the pieces
// alternate description, pattern, description, pattern.
const char kTextAll[] = "Text (*.txt)|*.txt|All (*.*)|*.*";

// GetFilterExtension takes the pattern of the 1-based entry n and returns what follows its first
// '.'. In kTextAll, entry 1 is "*.txt", giving "txt", and entry 2 is "*.*", giving "*". Entries 0,
// 3 and UINT32_MAX lie outside the two entries, and so does entry 2 of a filter whose trailing '|'
// only opens an empty piece; all of these give an empty text.
TEST(DialogFilterTest, GetFilterExtension) {
  struct Case {
    std::string filter;
    uint32_t n;
    std::string extension;
  };
  // 四 is A5 7C: its trail byte is a '|'.
  const std::string chinese = Big5Text("四") + " (*.csv)|*.csv|All (*.*)|*.*";
  // The chinese cases hold because the '|' trail byte is not counted as a separator, so that
  // filter still has exactly two entries.
  const Case cases[] = {
      {kTextAll, 1, "txt"},
      {kTextAll, 2, "*"},
      {kTextAll, 3, ""},
      {kTextAll, 0, ""},
      {kTextAll, UINT32_MAX, ""},
      {"", 1, ""},
      {"Text (*.txt)|*.txt", 1, "txt"},
      {"Text (*.txt)|*.txt|", 2, ""},
      {"Both (*.txt;*.csv)|*.txt;*.csv", 1, "txt;*.csv"},
      // A pattern without '.' gives nothing, not a piece of the next entry.
      {"Any|*|Text (*.txt)|*.txt", 1, ""},
      {chinese, 1, "csv"},
      {chinese, 2, "*"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GetFilterExtension(c.filter, c.n), c.extension) << c.filter << " " << c.n;
}

// DefaultFilterIndex gives the 1-based entry whose pattern matches the extension of the file name,
// regardless of case ("OUT.CSV" gives 2). Anything unmatched, a name without an extension, or an
// empty filter gives 1. "C:\\my.csv\\out" stays 1 because its ".csv" belongs to a folder and not
// to the file name.
TEST(DialogFilterTest, DefaultFilterIndex) {
  struct Case {
    std::string filter;
    std::string name;
    int32_t index;
  };
  const char csv[] = "Text (*.txt)|*.txt|CSV (*.csv)|*.csv";
  const Case cases[] = {
      {csv, "out.csv", 2},
      {csv, "C:\\Data\\OUT.CSV", 2},
      {csv, "out.txt", 1},
      {csv, "out.doc", 1},
      {csv, "out", 1},
      {csv, "C:\\my.csv\\out", 1},
      {"", "out.csv", 1},
      // Entries are counted by the descriptions' '(' before the matching piece.
      {"Text|*.txt|CSV (*.csv)|*.csv", "a.csv", 1},
      {"A (*.a)|*.a|B (*.b)|*.b|C (*.c)|*.c", "x.c", 3},
      {Big5Text("四") + " (*.txt)|*.txt|CSV (*.csv)|*.csv", "a.csv", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultFilterIndex(c.filter, c.name), c.index) << c.filter << " " << c.name;
}

// SaveFileName swaps an existing extension of the file name for a plain one, as "a.doc" becomes
// "a.txt". A name without '.' keeps having none, and a trailing '.' takes the extension.
// Wildcards, lists and an empty extension leave the name as typed.
TEST(DialogFilterTest, SaveFileNameKeepsTheUsersName) {
  struct Case {
    std::string name;
    std::string extension;
    std::string saved;
  };
  const std::string big5 = Big5Text("許");  // B3 5C
  const Case cases[] = {
      {"C:\\Data\\a.doc", "txt", "C:\\Data\\a.txt"},
      {"C:\\Data\\my.report.doc", "txt", "C:\\Data\\my.report.txt"},
      {"C:\\Data\\a.txt", "txt", "C:\\Data\\a.txt"},
      {"C:\\Data\\a", "txt", "C:\\Data\\a"},
      {"C:\\my.dir\\a", "txt", "C:\\my.dir\\a"},
      {"C:\\Data\\a.txt", "*", "C:\\Data\\a.txt"},
      {"C:\\Data\\a.txt", "t?t", "C:\\Data\\a.txt"},
      {"C:\\Data\\a.txt", "txt;*.csv", "C:\\Data\\a.txt"},
      {"C:\\Data\\a.txt", "", "C:\\Data\\a.txt"},
      {"C:\\Data\\a.", "txt", "C:\\Data\\a.txt"},
      {"C:\\" + big5 + ".d\\" + big5, "txt", "C:\\" + big5 + ".d\\" + big5},
  };
  // The Big5 scope makes the final B3 5C one character, so the file name is that character without
  // a '.'. The name then comes back unchanged instead of taking the ".d" from its folder.
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  for (const Case& c : cases)
    EXPECT_EQ(dialogfilter::SaveFileName(c.name, c.extension), c.saved) << c.name << " " << c.extension;
}

}  // namespace
