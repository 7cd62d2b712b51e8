/*
 * Tests QVIniPlus, a map from section name to a QVPropertyVector of records, which is read from
 * "[name]" header lines followed by record lines and written back with ToString or files. The
 * helpers convert between it and plain std::map/std::vector values so that expected results can be
 * written as literals. The cases cover header recognition, the exact written layout,
 * write–read–write stability, copying and section removal, access through the QVIniAncestor base,
 * and file save and load, including failures that must leave the old file and the in-memory
 * sections intact.
 */
#include "core/qviniplus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/readfile.h"
#include "tests/support/tempdir.h"

namespace {

using Fields = std::map<std::string, std::string>;
using QVIniSections = std::map<std::string, std::vector<Fields>>;

// Each record's fields are copied into an ordered std::map, so the comparison does not depend on
// how QVProperty stores them.
QVIniSections QVIniSectionsOf(const QVIniPlus& ini) {
  QVIniSections sections;
  for (const auto& [name, records] : ini) {
    std::vector<Fields>& list = sections[name];
    for (const QVProperty& record : records) list.emplace_back(record.begin(), record.end());
  }
  return sections;
}

// Indexing ini[name] creates the section even when it has no records. This is how {"ZZ", {}}
// becomes an empty section.
QVIniPlus MakeQVIniPlus(const QVIniSections& sections) {
  QVIniPlus ini;
  for (const auto& [name, records] : sections) {
    QVPropertyVector& list = ini[name];
    for (const Fields& fields : records) {
      QVProperty& record = list.emplace_back();
      for (const auto& [key, value] : fields) record[key] = value;
    }
  }
  return ini;
}

using testsupport::ReadFile;

// Section ACC has two records, and the first holds a value with CR LF. In kExampleText, fields are
// joined by " ;" with no separator after the last one, CR LF inside a value becomes g_CrToken's
// text, and each record line ends with CR LF.
const QVIniSections kExample = {{"ACC", {{{"AMT", "1.00"}, {"NAME", "x\r\ny"}}, {{"AMT", "2.50"}}}},
                                {"ZZ", {}}};
const std::string kExampleText = "[ACC]\r\nAMT=1.00 ;NAME=x<+Rx7Ytsc/>y\r\nAMT=2.50\r\n[ZZ]\r\n";

TEST(QVIniPlusTest, ParseHeadersAndBodies) {
  struct Case {
    std::string text;
    QVIniSections sections;
  };
  // Spaces and TABs may come before '['. Lines before the first header are ignored. A repeated
  // header restarts its section and keeps only the later records. "[]" names a section "". In
  // record lines, blank and '#' lines are skipped, and a value keeps a ';' that has no space
  // before it.
  const Case cases[] = {
      {"", {}},
      {kExampleText, kExample},
      {" \t[A]\t \r\nk=1", {{"A", {{{"k", "1"}}}}}},
      {"[A]x\nk=1", {}},
      {"k=1\r\n[A]\r\nj=2", {{"A", {{{"j", "2"}}}}}},
      {"[A]\n[B]\n", {{"A", {}}, {"B", {}}}},
      {"[A]\nk=1\n[A]\nj=2", {{"A", {{{"j", "2"}}}}}},
      {"[A]\nk=1\n[A]", {{"A", {}}}},
      {"[]\nk=1", {{"", {{{"k", "1"}}}}}},
      {"[A]\nk=1\n[B]", {{"A", {{{"k", "1"}}}}, {"B", {}}}},
      {"[A]\r\n\r\n#note\r\n k = 1 ;v=a;b ;x\r\n", {{"A", {{{"k", "1"}, {"v", "a;b"}}}}}},
      // The name runs to the ']' that only spaces, TABs and CRs follow, untrimmed.
      {"[A]x]\n[A]]\nk=1\n[ B ] \r\t\r\n", {{"A]x", {{}, {{"k", "1"}}}}, {" B ", {}}}},
      {"[A]]]\n[A] [B]\n", {{"A]]", {}}, {"A] [B", {}}}},
      {"x[A]\n\t[A\n[\n]\n", {}},
      // A ']' that is the trail byte of a double-byte character neither closes nor reopens.
      {"[A\x81\x5D]\nk=1\n[\x81\x5D \x81\x5D]\n", {{"A\x81\x5D", {{{"k", "1"}}}}, {"\x81\x5D \x81\x5D", {}}}},
  };
  // Every case starts with an OLD section, and no expected result contains it, so Parse replaces
  // everything.
  for (const Case& c : cases) {
    QVIniPlus ini = MakeQVIniPlus({{"OLD", {{{"k", "v"}}}}});
    ini.Parse(c.text);
    EXPECT_EQ(QVIniSectionsOf(ini), c.sections) << testing::PrintToString(c.text);
  }
}

// Sections come out in byte order, so "Z" comes before the name starting 0xD6, and fields come out
// in name order. An empty value still gets its " ;". LF becomes g_LfToken's text, and a record
// without fields is an empty line.
TEST(QVIniPlusTest, ToStringWritesNoSeparatorAfterTheLastField) {
  EXPECT_EQ(MakeQVIniPlus(kExample).ToString(), kExampleText);
  EXPECT_EQ(QVIniPlus().ToString(), "");
  // A lone CR stays raw; a record without fields is an empty line.
  EXPECT_EQ(MakeQVIniPlus({{"\xD6\xD0", {{{"B", "a\rb\nc"}, {"A", ""}}, {}}}, {"Z", {}}}).ToString(),
            "[Z]\r\n[\xD6\xD0]\r\nA= ;B=a\rb<+Nx7Ytsc/>c\r\n\r\n");
}

// The values hold '=', ';', spaces, LF and CR LF. Parsing the written text must give the same
// sections, and writing those again must give the identical text.
TEST(QVIniPlusTest, WriteReadWriteGivesTheSameText) {
  const QVIniPlus ini =
      MakeQVIniPlus({{"hosts", {{{"host", "10.0.0.1"}, {"name", "\xD6\xD0 a=b;c"}}, {{"host", "h2"}}}},
                     {"empty", {}},
                     {"memo", {{{"text", "line1\r\nline2\nline3"}}}}});
  const QVString first = ini.ToString();
  QVIniPlus reread;
  reread.Parse(first);
  EXPECT_EQ(QVIniSectionsOf(reread), QVIniSectionsOf(ini));
  EXPECT_EQ(reread.ToString(), first);
}

// Changing the original must not affect the copy. Removing an absent section changes nothing.
// Parse and ToString through the base reference replace and write the whole content the same way.
TEST(QVIniPlusTest, CopyAndRemoveSection) {
  QVIniPlus ini = MakeQVIniPlus(kExample);
  QVIniPlus copy = ini;
  ini.RemoveSection("ACC");
  ini.RemoveSection("absent");
  EXPECT_EQ(QVIniSectionsOf(ini), (QVIniSections{{"ZZ", {}}}));
  EXPECT_EQ(QVIniSectionsOf(copy), kExample);
  QVIniAncestor<QVPropertyVector>& base = copy;
  base.Parse("[B]\r\nk=1");
  EXPECT_EQ(base.ToString(), "[B]\r\nk=1\r\n");
}

TEST(QVIniPlusTest, SaveAndLoadFiles) {
  testsupport::TempDir dir;
  const std::string path = dir.File("settings.ini");
  QVIniPlus ini = MakeQVIniPlus(kExample);
  ASSERT_TRUE(ini.SaveToFile(path, true));
  EXPECT_EQ(ReadFile(path), kExampleText);

  QVIniPlus loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(QVIniSectionsOf(loaded), kExample);

  // A missing file or one that is a folder fails and leaves the sections.
  EXPECT_FALSE(loaded.LoadFromFile(dir.File("missing.ini")));
  EXPECT_FALSE(loaded.LoadFromFile(dir.path().string()));
  EXPECT_EQ(QVIniSectionsOf(loaded), kExample);

  // The text ends at a NUL byte.
  {
    // The stream writes the NUL byte and the text after it into the file. LoadFromFile stops at
    // the NUL, so section B is never read.
    std::ofstream out(dir.File("nul.ini"), std::ios::binary);
    out << "[A]\r\nk=1\r\n" << '\0' << "[B]\r\nj=2\r\n";
  }
  ASSERT_TRUE(loaded.LoadFromFile(dir.File("nul.ini")));
  EXPECT_EQ(QVIniSectionsOf(loaded), (QVIniSections{{"A", {{{"k", "1"}}}}}));

  // An empty object writes an empty file over the old one.
  ASSERT_TRUE(QVIniPlus().SaveToFile(path, false));
  EXPECT_EQ(ReadFile(path), "");
}

// Neither failed save may alter settings.ini. The directory count of 1 also shows that no
// temporary or partial file is left behind.
TEST(QVIniPlusTest, FailedSaveReportsFalseAndKeepsTheOldFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("settings.ini");
  ASSERT_TRUE(MakeQVIniPlus(kExample).SaveToFile(path, true));
  EXPECT_FALSE(MakeQVIniPlus(kExample).SaveToFile(dir.File("missing/settings.ini"), true));
  EXPECT_FALSE(MakeQVIniPlus(kExample).SaveToFile(dir.path().string(), true));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  EXPECT_EQ(ReadFile(path), kExampleText);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// The text passed to Parse is a value inside the very object that Parse clears. The test expects
// the whole text to be read anyway.
TEST(QVIniPlusTest, ParseTakesItsTextFromItsOwnValues) {
  QVIniPlus ini;
  QVProperty record;
  record["TEXT"] = "[SECTION]\r\nalpha=the first value ;beta=the second value\r\n";
  ini["OLD"].push_back(record);
  ini.Parse(ini["OLD"][0]["TEXT"]);
  EXPECT_EQ(QVIniSectionsOf(ini),
            (QVIniSections{{"SECTION", {{{"alpha", "the first value"}, {"beta", "the second value"}}}}}));
}

}  // namespace
