// STLUtil functions that only the earlier edition holds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include "tests/support/filesizelimit.h"
#include "tests/support/readfile.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"
#include "util/stlutil.h"

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;
using STLUtil::StringTable;

TEST(STLUtilV1Test, RecordListWithHeaderLine) {
  struct Case {
    std::string text;
    StringMap header;
    RecordList records;
  };
  // A first piece starting with '#' is read as the header map, but only when the text holds a
  // record separator, so '#N=2' alone yields neither header nor records. A bare '#' gives an empty
  // header, and a '#' piece after the first becomes an empty record.
  const Case cases[] = {
      {"#N=2\r\nA=1\r\n", {{"N", "2"}}, {{{"A", "1"}}}},
      {"#N=2 ;M=x\r\n", {{"M", "x"}, {"N", "2"}}, {}},
      {"#\r\nA=1", {}, {{{"A", "1"}}}},
      {"#N=2", {}, {}},  // no record separator: nothing is read
      {"A=1\r\n#N=2\r\n", {}, {{{"A", "1"}}, {}}},
  };
  for (const Case& c : cases) {
    // Both outputs start with stale content, so each case also shows they are replaced rather than
    // added to.
    RecordList records = {{}};
    StringMap header = {{"old", "x"}};
    STLUtil::ParseString(c.text, records, header, " ;", "\r\n");
    EXPECT_EQ(header, c.header) << '"' << c.text << '"';
    EXPECT_EQ(records, c.records) << '"' << c.text << '"';
  }

  const RecordList records = {{{"A", "1"}}};
  // A non-empty header is written first, as '#' plus its pairs in key order and a record
  // separator. An empty header adds no line.
  EXPECT_EQ(STLUtil::ToString(records, StringMap{{"N", "2"}, {"M", "x"}}, " ;", "\r\n"),
            "#M=x ;N=2\r\nA=1\r\n");
  EXPECT_EQ(STLUtil::ToString(records, StringMap(), " ;", "\r\n"), "A=1\r\n");
}

TEST(STLUtilV1Test, TableTextWithAndWithoutHeaderLine) {
  struct Case {
    std::string text;
    StringList header;
    StringTable table;
  };
  // The '#' header row is split at the field separator, blank lines give no rows, and a bare '#'
  // gives a header of one empty name. Without a row separator the text is one plain row that keeps
  // '#ID' as a cell. A '#' row after the first is ordinary data.
  const Case cases[] = {
      {"#ID,NAME\r\n1,Bob\r\n\r\n2,\r\n", {"ID", "NAME"}, {{"1", "Bob"}, {"2", ""}}},
      {"#\r\n1", {""}, {{"1"}}},
      {"#ID,NAME", {}, {{"#ID", "NAME"}}},  // no row separator: the whole text is the table
      {"1,2\r\n#x\r\n", {}, {{"1", "2"}, {"#x"}}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    StringTable table = {{"old"}};
    StringList header = {"old"};
    STLUtil::ParseString(c.text, table, header, ",", "\r\n");
    EXPECT_EQ(header, c.header) << '"' << c.text << '"';
    EXPECT_EQ(table, c.table) << '"' << c.text << '"';
  }

  StringTable table;
  // The overload without a header list keeps a '#' first row as data. Writing ends every row, the
  // last one included, with the row separator.
  STLUtil::ParseString("#ID,NAME\r\n1,Bob\r\n", table, ",", "\r\n");
  EXPECT_EQ(table, (StringTable{{"#ID", "NAME"}, {"1", "Bob"}}));
  EXPECT_EQ(STLUtil::ToString(table, ",", "\r\n"), "#ID,NAME\r\n1,Bob\r\n");
  // An empty row writes nothing before its separator, and a row of two empty cells writes just the
  // field separator.
  EXPECT_EQ(STLUtil::ToString(StringTable{{}, {"", ""}}, ",", "|"), "|,|");
}

TEST(STLUtilV1Test, ValuesAreWrittenAsTheyAre) {
  // No escaping: a separator inside a value adds a field when the text is read again.
  const std::string text = STLUtil::ToString(StringMap{{"A", "1 ;B=2"}}, " ;", false);
  EXPECT_EQ(text, "A=1 ;B=2");
  StringMap back;
  STLUtil::ParseString(text, back, " ;");
  EXPECT_EQ(back, (StringMap{{"A", "1"}, {"B", "2"}}));
}

TEST(STLUtilV1Test, GetSplitPart) {
  struct Case {
    std::string text;
    int32_t index;
    std::string part;
  };
  // Indexes count from zero. A negative index or one past the last piece returns an empty string,
  // as does the empty piece after a trailing separator.
  const Case cases[] = {
      {"a;b;c", 1, "b"}, {"a;b;c", 0, "a"}, {"a;b;c", 2, "c"}, {"a;b;c", 3, ""},
      {"a;b;c", -1, ""}, {"a;b;", 2, ""},   {"", 0, ""},       {"\xB1\x7C|x", 1, "x"},
  };
  for (const Case& c : cases) {
    // Texts holding '|' are split at it, including the one whose first character's second byte
    // equals '|'; all others are split at ';'.
    const std::string separator = c.text.find('|') != std::string::npos ? "|" : ";";
    EXPECT_EQ(STLUtil::GetSplitPart(c.text, c.index, separator), c.part) << c.text << ' ' << c.index;
  }
}

TEST(STLUtilV1Test, ToStringReplaceReturn) {
  const RecordList records = {{{"B", "x\r\ny\nz"}, {"A", "1"}}, {}};
  // Fields are written in key order, each followed by ' ;', and each record ends with CR LF, so
  // the empty record gives a bare CR LF. Only CR LF pairs inside a value become the replacement
  // text; the lone LF stays.
  EXPECT_EQ(STLUtil::ToString_ReplaceReturn(records, "<br>"), "A=1 ;B=x<br>y\nz ;\r\n\r\n");
}

TEST(STLUtilV1Test, UpperCaseKeysLaterKeyWins) {
  // Keys are upper-cased and values kept. 'A' sorts before 'a', so when both become 'A' the value
  // of 'a', met later, remains. The double-byte key keeps its trail byte.
  const StringMap map = {{"a", "lower"}, {"A", "upper"}, {"b\xB8\x75", "big5"}};
  EXPECT_EQ(STLUtil::UpperCase(map), (StringMap{{"A", "lower"}, {"B\xB8\x75", "big5"}}));
}

TEST(STLUtilV1Test, LookupsReadAMissingKeyAsEmptyAndChangeNothing) {
  const RecordList records = {{{"K", "xaby"}, {"L", "1"}}, {{"L", "2"}}, {{"K", "ab"}, {"L", ""}}};
  const RecordList before = records;

  // Record 1 has no K and is read as holding the empty text, so it is the first exact match.
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "", true), 1);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "", "L", "2"), 1);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "ab", "L", ""), 2);
  // The two-key form compares both values exactly. 'xaby' in record 0 is not 'ab', so no record
  // qualifies.
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "ab", "L", "1"), -1);
  // Neither key exists anywhere, so the first record matches with both read as empty.
  EXPECT_EQ(STLUtil::IndexOf(records, "M", "", "N", ""), 0);

  // With false, both 'xaby' and 'ab' count; with true, only 'ab' does. The empty text is contained
  // in all three values, yet equals only the missing K of record 1.
  EXPECT_EQ(STLUtil::Count(records, "K", "ab", false), 2);
  EXPECT_EQ(STLUtil::Count(records, "K", "ab", true), 1);
  EXPECT_EQ(STLUtil::Count(records, "K", "", true), 1);
  EXPECT_EQ(STLUtil::Count(records, "K", "", false), 3);

  StringTable table = {{"kept"}};
  // A row of the names split at ';' is appended after the rows already there. Then comes one row
  // per record in the names' order, with an empty cell for each key a record lacks.
  STLUtil::VecPropToVs2D(records, table, "K;L;M", ";");
  EXPECT_EQ(table,
            (StringTable{{"kept"}, {"K", "L", "M"}, {"xaby", "1", ""}, {"", "2", ""}, {"ab", "", ""}}));

  // None of these calls may add the keys they read as missing.
  EXPECT_EQ(records, before);
}

TEST(STLUtilV1Test, ListAndMapQueries) {
  // The first of two equal elements is returned, and matching is case-sensitive.
  EXPECT_EQ(STLUtil::IndexOf(StringList{"a", "b", "b"}, "b"), 1);
  EXPECT_EQ(STLUtil::IndexOf(StringList{"a"}, "A"), -1);

  const StringMap map = {{"C", "1"}, {"A", "2"}, {"B", "1"}};
  // GetKey walks in key order, so of 'B' and 'C', both holding '1', it returns 'B'. An unmatched
  // value gives an empty key.
  EXPECT_EQ(STLUtil::GetKey(map, "1"), "B");
  EXPECT_EQ(STLUtil::GetKey(map, "9"), "");
  StringList keys = {"old"};
  StringList values = {"old"};
  // Both lists are replaced and filled in the map's key order, so each key stays aligned with its
  // value.
  STLUtil::GetKeyValueList(map, keys, values);
  EXPECT_EQ(keys, (StringList{"A", "B", "C"}));
  EXPECT_EQ(values, (StringList{"2", "1", "1"}));
}

TEST(STLUtilV1Test, AddPropertyMergesMapsAndRecordsByIndex) {
  StringMap map = {{"A", "1"}, {"B", "2"}};
  // Source values overwrite same-named keys and new keys are added; merging a map into itself
  // changes nothing.
  STLUtil::AddProperty(map, StringMap{{"B", "x"}, {"C", "3"}});
  EXPECT_EQ(map, (StringMap{{"A", "1"}, {"B", "x"}, {"C", "3"}}));
  STLUtil::AddProperty(map, map);
  EXPECT_EQ(map.size(), 3u);

  RecordList target = {{{"A", "1"}}, {{"A", "2"}}};
  // Records merge by position. Source record 0 adds 'B' to target record 0, source record 1
  // overwrites 'A', and the third source record has no target and is dropped.
  STLUtil::AddProperty(target, RecordList{{{"B", "1"}}, {{"A", "x"}}, {{"C", "3"}}});
  EXPECT_EQ(target, (RecordList{{{"A", "1"}, {"B", "1"}}, {{"A", "x"}}}));
}

TEST(STLUtilV1Test, IsExistAndIsRepeated) {
  const RecordList records = {{{"K", "1"}}, {{"K", ""}}, {{"L", "1"}}, {{"K", "2"}}};
  // The last argument is an index to skip, with -1 skipping none; skipping record 0 hides the only
  // '1'.
  EXPECT_TRUE(STLUtil::IsExist(records, "K", "1", -1));
  EXPECT_FALSE(STLUtil::IsExist(records, "K", "1", 0));
  EXPECT_TRUE(STLUtil::IsExist(records, "K", "", 0));
  // Here a record lacking L does not count as holding the empty text, so nothing matches.
  EXPECT_FALSE(STLUtil::IsExist(records, "L", "", -1));

  // Builds records holding K with the given values, plus a final record holding only L that
  // IsRepeated must ignore.
  auto repeated = [](std::initializer_list<const char*> values) {
    RecordList list;
    for (const char* v : values) list.push_back({{"K", v}});
    list.push_back({{"L", "1"}});
    return STLUtil::IsRepeated(list, "K");
  };
  // Empty values may repeat without counting, while a non-empty value seen twice does.
  EXPECT_FALSE(repeated({"1", "", "", "2"}));
  EXPECT_TRUE(repeated({"1", "2", "1"}));
  EXPECT_FALSE(repeated({}));
}

TEST(STLUtilV1Test, IsDifferent) {
  const StringMap a = {{"A", "1"}, {"B", "2"}};
  // Maps are compared by content, so insertion order does not matter. A different value, a
  // different key or a missing pair each makes them differ.
  EXPECT_FALSE(STLUtil::IsDifferent(a, StringMap{{"B", "2"}, {"A", "1"}}));
  EXPECT_TRUE(STLUtil::IsDifferent(a, StringMap{{"A", "1"}, {"B", "3"}}));
  EXPECT_TRUE(STLUtil::IsDifferent(a, StringMap{{"A", "1"}, {"C", "2"}}));
  EXPECT_TRUE(STLUtil::IsDifferent(a, StringMap{{"A", "1"}}));

  EXPECT_FALSE(STLUtil::IsDifferent(RecordList{a, {}}, RecordList{a, {}}));
  // Record lists differ when their lengths differ or when any two records at the same index
  // differ.
  EXPECT_TRUE(STLUtil::IsDifferent(RecordList{a, {}}, RecordList{a}));
  EXPECT_TRUE(STLUtil::IsDifferent(RecordList{a}, RecordList{{{"A", "1"}}}));
}

TEST(STLUtilV1Test, FilterKeys) {
  const StringMap map = {{"A", "1"}, {"B", "2"}, {" B", "3"}, {"C", "4"}};
  StringMap kept = map;
  // Only keys that are also keys of the second map stay; its values and its extra keys play no
  // part.
  STLUtil::FilterKeys(kept, StringMap{{"A", ""}, {"Z", ""}});
  EXPECT_EQ(kept, (StringMap{{"A", "1"}}));

  kept = map;
  // The names are cut at commas, so ' B' is kept and 'B' removed.
  STLUtil::FilterKeys(kept, std::string("A, B"));  // names are not trimmed
  EXPECT_EQ(kept, (StringMap{{"A", "1"}, {" B", "3"}}));

  RecordList records = {map, {{"C", "5"}, {"D", "6"}}};
  // Each record is filtered on its own, so the second keeps only its 'C'.
  STLUtil::FilterKeys(records, std::string("C,A"));
  EXPECT_EQ(records, (RecordList{{{"A", "1"}, {"C", "4"}}, {{"C", "5"}}}));
}

TEST(STLUtilV1Test, Vs2DToVecPropFindsTheHeaderRow) {
  // Rows starting with '#', empty rows and a row whose first cell is a space are not taken as the
  // header, so 'ID,NAME' is. After it, cells holding only a space are left out, cells beyond the
  // header are dropped, and empty or blank rows give no record.
  const StringTable table = {{"#", "x"}, {},   {" ", "y"}, {"ID", "NAME"}, {"1", " "}, {"2", "Bob", "extra"},
                             {},         {" "}};
  RecordList records = {{{"kept", "1"}}};
  // Records are appended after the one already in the list.
  STLUtil::Vs2DToVecProp(table, records);
  EXPECT_EQ(records, (RecordList{{{"kept", "1"}}, {{"ID", "1"}}, {{"ID", "2"}, {"NAME", "Bob"}}}));

  records.clear();
  // With no usable header row, nothing is added.
  STLUtil::Vs2DToVecProp(StringTable{{"#"}, {""}}, records);
  EXPECT_TRUE(records.empty());
}

// SaveProp and LoadProp.

using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(STLUtilV1Test, SavePropWritesLinesAndLoadPropReadsThem) {
  testsupport::TempDir dir;
  const std::string path = dir.File("app.prop");
  const StringMap map = {{"B", "2"}, {"A", "x=1"}, {"E", ""}};
  // Pairs are written in key order as key=value lines joined by CR LF with nothing after the last
  // one, and a value may itself contain '='.
  ASSERT_TRUE(STLUtil::SaveProp(path, map));
  EXPECT_EQ(ReadFile(path), "A=x=1\r\nB=2\r\nE=");
  StringMap back = {{"old", "x"}};
  // back starts with a stale key, so a successful load must replace the whole map.
  ASSERT_TRUE(STLUtil::LoadProp(path, back, false));
  EXPECT_EQ(back, map);

  // An empty map writes an empty file, and loading that file empties the map.
  ASSERT_TRUE(STLUtil::SaveProp(path, StringMap()));
  EXPECT_EQ(ReadFile(path), "");
  ASSERT_TRUE(STLUtil::LoadProp(path, back, false));
  EXPECT_TRUE(back.empty());

  // Path texts with backslashes reach the file system as native paths.
  std::filesystem::create_directory(dir.path() / "sub");
  ASSERT_TRUE(STLUtil::SaveProp(dir.path().string() + "\\sub\\b.prop", StringMap{{"K", "v"}}));
  EXPECT_EQ(ReadFile(dir.File("sub/b.prop")), "K=v");
  ASSERT_TRUE(STLUtil::LoadProp(dir.path().string() + "\\sub\\b.prop", back, false));
  EXPECT_EQ(back, (StringMap{{"K", "v"}}));
}

TEST(STLUtilV1Test, LoadPropSeparatesPairsByCrLfOnly) {
  testsupport::TempDir dir;
  const std::string path = dir.File("a.prop");
  WriteFile(path, "A=1\r\nB=2");
  StringMap map;
  ASSERT_TRUE(STLUtil::LoadProp(path, map, false));
  EXPECT_EQ(map, (StringMap{{"A", "1"}, {"B", "2"}}));
  // A file with LF-only line ends holds one pair, whose value is everything after the first '=',
  // LFs included.
  WriteFile(path, "A=1\nB=2\n");
  ASSERT_TRUE(STLUtil::LoadProp(path, map, false));
  EXPECT_EQ(map, (StringMap{{"A", "1\nB=2\n"}}));
}

TEST(STLUtilV1Test, LoadPropFailsWithoutChangingTheMap) {
  testsupport::TempDir dir;
  const StringMap before = {{"kept", "1"}};
  StringMap map = before;
  // Without the create flag a missing file fails and is not created. A folder fails even with the
  // flag, as does a file in a missing folder, and each failure leaves the map untouched.
  EXPECT_FALSE(STLUtil::LoadProp(dir.File("missing.prop"), map, false));
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.prop")));
  EXPECT_FALSE(STLUtil::LoadProp(dir.path().string(), map, false));  // a folder
  EXPECT_FALSE(STLUtil::LoadProp(dir.path().string(), map, true));
  EXPECT_FALSE(STLUtil::LoadProp(dir.File("no/such/folder.prop"), map, true));
  EXPECT_EQ(map, before);

  // With the create flag a missing file is created empty.
  ASSERT_TRUE(STLUtil::LoadProp(dir.File("new.prop"), map, true));
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(ReadFile(dir.File("new.prop")), "");
  WriteFile(dir.File("new.prop"), "A=1");
  ASSERT_TRUE(STLUtil::LoadProp(dir.File("new.prop"), map, true));
  EXPECT_EQ(map, (StringMap{{"A", "1"}}));
}

TEST(STLUtilV1Test, SavePropReportsAFailedWriteAndKeepsTheOldFile) {
  testsupport::TempDir dir;
  const std::string path = dir.File("app.prop");
  WriteFile(path, "OLD=1");
  ::chmod(path.c_str(), 0640);
  {
    // While the limit object lives, the save of a text longer than eight bytes must fail.
    testsupport::FileSizeLimit limit(8);
    EXPECT_FALSE(STLUtil::SaveProp(path, StringMap{{"KEY", "a value longer than eight bytes"}}));
  }
  EXPECT_EQ(ReadFile(path), "OLD=1");
  // After the failed save the folder still holds only the original file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temporary left

  ASSERT_TRUE(STLUtil::SaveProp(path, StringMap{{"NEW", "2"}}));
  EXPECT_EQ(ReadFile(path), "NEW=2");
  struct stat info;
  // A successful save keeps the permission bits the file had before.
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);

  // Saving to a folder's path fails and leaves the folder in place.
  EXPECT_FALSE(STLUtil::SaveProp(dir.path().string(), StringMap{{"A", "1"}}));  // a folder
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  EXPECT_FALSE(STLUtil::SaveProp(dir.File("no/such/folder.prop"), StringMap{{"A", "1"}}));
}

// Readers and filters whose text is an element of their own output or of the map they filter.
TEST(STLUtilV1Test, ReadersAndFiltersTakeTheirTextFromTheirOwnOutput) {
  // The text is the only cell of the table being filled.
  StringTable table = {{"first cell;second cell\r\nthird cell;fourth cell\r\n"}};
  STLUtil::ParseString(table[0][0], table, ";", "\r\n");
  EXPECT_EQ(table, (StringTable{{"first cell", "second cell"}, {"third cell", "fourth cell"}}));

  StringList header = {"#first name;second name\r\nthird cell;fourth cell\r\n"};
  // The text is the header list's own element, which reading the header replaces.
  STLUtil::ParseString(header[0], table, header, ";", "\r\n");
  EXPECT_EQ(header, (StringList{"first name", "second name"}));
  EXPECT_EQ(table, (StringTable{{"third cell", "fourth cell"}}));

  StringMap fields = {{"TEXT", "#the header=its value\r\nalpha=the first value\r\n"}};
  RecordList records;
  // fields owns the text and is also the header map being written.
  STLUtil::ParseString(fields["TEXT"], records, fields, " ;", "\r\n");
  EXPECT_EQ(fields, (StringMap{{"the header", "its value"}}));
  EXPECT_EQ(records, (RecordList{{{"alpha", "the first value"}}}));

  StringMap map = {{"ACCOUNT", "1"}, {"COLUMNS", "ACCOUNT,AMOUNT,THE LONGEST NAME"}, {"OTHER", "2"}};
  // The names come from a value inside the map being filtered, and 'COLUMNS' itself is removed, so
  // the names must be read before any key is erased.
  STLUtil::FilterKeys(map, map["COLUMNS"]);
  EXPECT_EQ(map, (StringMap{{"ACCOUNT", "1"}}));
  records = {{{"COLUMNS", "ACCOUNT,AMOUNT,THE LONGEST NAME"}}, {{"ACCOUNT", "1"}, {"OTHER", "2"}}};
  STLUtil::FilterKeys(records, records[0]["COLUMNS"]);
  EXPECT_EQ(records, (RecordList{{}, {{"ACCOUNT", "1"}}}));
}

}  // namespace
