/*
 * Tests the record types. QVProperty maps field names to values and reads or writes "name=value"
 * pairs. QVPropertyVector is a list of such records, one per line or per record separator.
 * QVStringVector2D lays records out as a table. The shared separator and token constants are also
 * covered. By default, pairs are joined by " ;" and records by CR LF, and CR LF or LF inside a
 * value travel as the g_CrToken and g_LfToken texts. The helpers copy to and from std::map and
 * std::vector so that cases can compare plain literals, and each reader is shown to replace the
 * old content.
 */
#include "core/qvproperty.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Fields = std::map<std::string, std::string>;
using PropertyRecords = std::vector<Fields>;

// A std::map is built from QVProperty's own iteration order. NamesOrderByBytes shows that this
// order is by unsigned bytes.
Fields AsFields(const QVProperty& record) { return Fields(record.begin(), record.end()); }

PropertyRecords AsRecords(const QVPropertyVector& list) {
  PropertyRecords records;
  for (const QVProperty& record : list) records.push_back(AsFields(record));
  return records;
}

QVProperty MakeProperty(const Fields& fields) {
  QVProperty record;
  for (const auto& [name, value] : fields) record[name] = value;
  return record;
}

QVPropertyVector MakePropertyVector(const PropertyRecords& records) {
  QVPropertyVector list;
  for (const Fields& fields : records) list.push_back(MakeProperty(fields));
  return list;
}

// The family keeps its types apart from the standard containers they derive from.
static_assert(!std::is_same_v<QVProperty, std::map<QVString, QVString>>);
// std::map declares no virtual destructor, so this assert holds only because QVProperty declares
// one itself.
static_assert(std::has_virtual_destructor_v<QVProperty>);

TEST(QVPropertyTest, ParseRecordLine) {
  struct Case {
    std::string text;
    Fields fields;
  };
  // A pair ends only at " ;". The name and value lose spaces, but not TABs. The value starts after
  // the first '='. A pair without '=' or with an empty name is dropped, and a later duplicate
  // wins. Complete tokens turn back into CR LF or LF, while an unfinished token stays as text.
  const Case cases[] = {
      {"A=1 ;B=2 ;", {{"A", "1"}, {"B", "2"}}},
      {"A=1 ;B=2", {{"A", "1"}, {"B", "2"}}},
      {"  KEY  =  a b  ;", {{"KEY", "a b"}}},
      {"K=a=b ;", {{"K", "a=b"}}},
      {"K=a;b ;", {{"K", "a;b"}}},
      {"A=1;B=2", {{"A", "1;B=2"}}},  // only " ;" ends a pair
      {"K= ;", {{"K", ""}}},
      {"K=", {{"K", ""}}},
      {"K ;", {}},
      {"=x ;", {}},
      {"A=1 ;A=2 ;", {{"A", "2"}}},
      {"A=1 ; =x", {{"A", "1"}}},
      {"N=x<+Rx7Ytsc/>y<+Nx7Ytsc/>z", {{"N", "x\r\ny\nz"}}},
      {"N=<+Rx7Ytsc<+Nx7Ytsc/>", {{"N", "<+Rx7Ytsc\n"}}},
      {"K=\tv\t ;", {{"K", "\tv\t"}}},  // TAB is not trimmed
      {"", {}},
      {"\xD6\xD0=\xCE\xC4 ;", {{"\xD6\xD0", "\xCE\xC4"}}},
  };
  // Each case starts with field OLD, and no expected map keeps it, so Parse always replaces the
  // fields, even for "".
  for (const Case& c : cases) {
    QVProperty record;
    record["OLD"] = "x";
    record.Parse(c.text);
    EXPECT_EQ(AsFields(record), c.fields) << testing::PrintToString(c.text);
  }
}

// With ";" as the separator, "A=1;B=2" does split. Empty pieces such as " " between two ';' add
// nothing.
TEST(QVPropertyTest, ParseStringAtASeparator) {
  QVProperty record(std::string("OLD=1"));
  record.ParseString(" A = 1 ; ;B=2;C", ";");
  EXPECT_EQ(AsFields(record), (Fields{{"A", "1"}, {"B", "2"}}));

  // Comment marks mean nothing here; values are unescaped before they are trimmed.
  record.ParseString("#A=1;D= x<+Rx7Ytsc/> ;C= <+Nx7Ytsc/>;B=1;B=2;=3", ";");
  // "#A" stays a name. D's value " x<token> " is unescaped first and trimmed afterwards, giving
  // "x\r\n". B=2 overrides B=1, and "=3" is dropped for its empty name.
  const Fields expected = {{"#A", "1"}, {"B", "2"}, {"C", "\n"}, {"D", "x\r\n"}};
  EXPECT_EQ(AsFields(record), expected);

  // An empty text or an empty separator leaves the fields unchanged. Parse, by contrast, clears
  // them on "".
  record.ParseString("", ";");
  record.ParseString("Z=1", "");
  EXPECT_EQ(AsFields(record), expected);
}

TEST(QVPropertyTest, ToString) {
  struct Case {
    Fields fields;
    std::string separator;
    bool trailing, withKeys;
    std::string text;
  };
  // The arguments are the separator, a trailing flag and a flag for writing names. Fields are
  // joined in name order. With trailing set, the separator is added after the last field, so an
  // empty record writes just the separator. With names off, only values are written. In "\r\r\n\n"
  // the first CR is lone and stays raw, followed by one CR LF token and one LF token.
  const Case cases[] = {
      {{{"A", "x\ry"}}, " ;", false, true, "A=x\ry"},  // a lone CR is written as it is
      {{{"A", "1"}, {"B", "2"}}, " ;", true, true, "A=1 ;B=2 ;"},
      {{{"A", "1"}, {"B", "2"}}, " ;", false, false, "1 ;2"},
      {{}, " ;", true, true, " ;"},
      {{}, " ;", false, true, ""},
      {{{"N", "a\r\nb\nc\r"}}, " ;", false, true, "N=a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\r"},
      {{{"N", "\r\r\n\n"}}, ";", false, true, "N=\r<+Rx7Ytsc/><+Nx7Ytsc/>"},
      {{{"K\r\n", "v"}}, ";", false, true, "K\r\n=v"},  // names are never escaped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MakeProperty(c.fields).ToString(c.separator, c.trailing, c.withKeys), c.text)
        << testing::PrintToString(c.text);
  }
}

// Byte order puts 'B' (0x42) before 'a' (0x61) and 'b' (0x62), and all of these before the lead
// byte 0xD6.
TEST(QVPropertyTest, NamesOrderByBytes) {
  // A GBK name (lead byte 0xD6) sorts after every ASCII name; upper case before lower case.
  QVProperty record(std::string("\xD6\xD0=3 ;b=2 ;B=1 ;a=0"));
  EXPECT_EQ(record.ToString(" ;", false, true), "B=1 ;a=0 ;b=2 ;\xD6\xD0=3");
}

// GetValue works on a const record and returns "" for an absent name without adding it. operator[]
// on the copy adds the name, so the size grows to 2.
TEST(QVPropertyTest, GetValueNeverInserts) {
  const QVProperty record(std::string("A=1"));
  EXPECT_EQ(record.GetValue("A"), "1");
  EXPECT_EQ(record.GetValue("B"), "");
  EXPECT_EQ(record.size(), 1u);
  QVProperty copy = record;
  EXPECT_EQ(copy["B"], "");  // the map's own index operator does insert
  EXPECT_EQ(copy.size(), 2u);
}

TEST(QVPropertyVectorTest, ParseLines) {
  struct Case {
    std::string text;
    PropertyRecords records;
  };
  // Lines split at LF, and a CR directly before LF is dropped. Empty lines are skipped, as are
  // one-byte lines and lines whose first non-blank byte is '#' or ';'. A text with no LF is read
  // as one record even when it is a single byte, unless it is empty or starts with '#'. The last
  // line keeps a trailing CR, so B reads as "2\r".
  const Case cases[] = {
      {"A=1\r\n\r\n#x=1\r\n ;y=2\r\nB=2", {{{"A", "1"}}, {{"B", "2"}}}},
      {"\r\nA=1", {{{"A", "1"}}}},
      {"#c\r\nA=1", {{{"A", "1"}}}},
      {" \t#c\r\n\t;c\nA=1\r\n", {{{"A", "1"}}}},
      {"X\nA=1", {{{"A", "1"}}}},       // a one-byte line is skipped
      {"QQ\nA=1", {{}, {{"A", "1"}}}},  // a line without field is an empty record
      {"  \nA=1", {{}, {{"A", "1"}}}},
      {"X", {{}}},  // a text without LF is one record
      {"#A=1", {}},
      {"", {}},
      {"A=1\nB", {{{"A", "1"}}}},
      {"A=1\nB=2\r", {{{"A", "1"}}, {{"B", "2\r"}}}},  // the last line keeps its CR
      {"A=1 ;A=2\r\nA=3 ;B=<+Rx7Ytsc/>", {{{"A", "2"}}, {{"A", "3"}, {"B", "\r\n"}}}},
  };
  // Each case starts with one OLD record. None of the expected lists keep it, so ParseLines
  // replaces the whole list.
  for (const Case& c : cases) {
    QVPropertyVector list = MakePropertyVector({{{"OLD", "x"}}});
    list.ParseLines(c.text);
    EXPECT_EQ(AsRecords(list), c.records) << testing::PrintToString(c.text);
  }
}

TEST(QVPropertyVectorTest, ParseInOtherSeparators) {
  struct Case {
    std::string text, fieldSeparator, recordSeparator;
    PropertyRecords records;
  };
  // Records split at the record separator, and "A=1\nB=2\r\n" shows that a lone LF also cuts at
  // "\r\n". Empty pieces are skipped. A line of spaces is an empty record, and only '#' marks a
  // comment. An empty record separator yields nothing. An empty field separator yields one empty
  // record per piece.
  const Case cases[] = {
      {"A=1;B=2\nC=3", ";", "\n", {{{"A", "1"}, {"B", "2"}}, {{"C", "3"}}}},
      // A line of spaces is an empty record; only '#' marks a comment.
      {"   \n#A=1\n;A=1\n", ";", "\n", {{}, {{"A", "1"}}}},
      {"A=1,B=2|C=3||", ",", "|", {{{"A", "1"}, {"B", "2"}}, {{"C", "3"}}}},
      {"A=1\nB=2\r\n", " ;", "\r\n", {{{"A", "1"}}, {{"B", "2"}}}},
      {"\n", " ;", "\r\n", {}},
      {"A=1", ";", "", {}},
      {"A=1\nB=2", "", "\n", {{}, {}}},
      {" N = a<+Rx7Ytsc/>b ", ";", "\n", {{{"N", "a\r\nb"}}}},
      {"A=1;A=2", ";", "||", {{{"A", "2"}}}},
  };
  for (const Case& c : cases) {
    QVPropertyVector list = MakePropertyVector({{{"OLD", "x"}}});
    list.Parse(c.text, c.fieldSeparator, c.recordSeparator);
    EXPECT_EQ(AsRecords(list), c.records) << testing::PrintToString(c.text);
  }
}

// The shared constants are texts that compare, pass and change as texts: a business module
// compares g_FieldSeparator with " ;", asks g_EmptyText whether it is empty and passes the tokens
// where a QVString is taken.
TEST(QVPropertyTest, SharedConstantsAreTexts) {
  EXPECT_TRUE(g_FieldSeparator == " ;");
  EXPECT_TRUE(g_LineSeparator == "\r\n");
  EXPECT_TRUE(g_EmptyText.empty());
  const auto asQVString = [](const QVString& text) { return text; };
  EXPECT_EQ(asQVString(g_CrToken), "<+Rx7Ytsc/>");
  EXPECT_EQ(asQVString(g_LfToken), "<+Nx7Ytsc/>");
  EXPECT_EQ(QVString::Replace("x\r\ny", "\r\n", g_CrToken) + g_FieldSeparator + g_EmptyText,
            "x<+Rx7Ytsc/>y ;");
}

// The default pair reads with the ParseLines rules, so ";c" is skipped as a comment line. With "
// ;" and "\n", the same ";c\r\n" piece becomes an empty record.
TEST(QVPropertyVectorTest, ConstructorReadsTheDefaultSeparatorsAsRecordLines) {
  const std::string text = "A=1 ;B=2\r\n;c\r\n";
  EXPECT_EQ(AsRecords(QVPropertyVector(text, g_FieldSeparator, g_LineSeparator)),
            (PropertyRecords{{{"A", "1"}, {"B", "2"}}}));
  // Any other pair of separators reads with the trim-and-split rules: ';c' is no comment there.
  EXPECT_EQ(AsRecords(QVPropertyVector(text, " ;", "\n")), (PropertyRecords{{{"A", "1"}, {"B", "2"}}, {}}));
}

// The arguments are the field separator, the record separator and the flag for writing names. The
// record separator follows every record, including the last, while fields get no trailing
// separator. An empty list writes "".
TEST(QVPropertyVectorTest, ToString) {
  const QVPropertyVector list = MakePropertyVector({{{"A", "1"}, {"B", "2"}}, {{"C", "3"}}});
  EXPECT_EQ(list.ToString(" ;", "\r\n", true), "A=1 ;B=2\r\nC=3\r\n");
  EXPECT_EQ(list.ToString(",", "|", false), "1,2|3|");
  EXPECT_EQ(QVPropertyVector().ToString(" ;", "\r\n", true), "");
}

// The values hold CR, LF, CR LF, '=', ';', bytes above 0x7F, TABs and an empty value. All must
// come back unchanged through the default separators.
TEST(QVPropertyVectorTest, RecordTextRoundTrip) {
  const PropertyRecords records = {
      {{"AMT", "1.00"}, {"NAME", "x\r\ny"}},
      {{"MEMO", "a\nb\rc\r\n"}, {"EXPR", "a=b;c"}, {"\xD6\xD0", "\xCE\xC4 \xA1\xA1"}},
      {{"EMPTY", ""}, {"TAB", "\tx\t"}},
  };
  const QVString text = MakePropertyVector(records).ToString(g_FieldSeparator, g_LineSeparator, true);
  // Only CR LF inside NAME became g_CrToken's text. The first raw CR in the text is therefore the
  // one that ends the first record line.
  EXPECT_EQ(text.substr(0, text.find('\r')), "AMT=1.00 ;NAME=x<+Rx7Ytsc/>y");
  EXPECT_EQ(AsRecords(QVPropertyVector(text, g_FieldSeparator, g_LineSeparator)), records);
}

// The column list ";A;;B;" is split at ";" with empty pieces dropped. Row 0 holds the column
// names, and each record adds a row in that column order. A missing field gives "", as in "" for A
// in the second record, and is not inserted.
TEST(QVStringVector2DTest, HeaderRowThenOneRowPerRecord) {
  const QVPropertyVector records = MakePropertyVector({{{"A", "1"}, {"B", "2"}}, {{"B", "3"}}});
  const QVStringVector2D table(records, ";A;;B;", ";");
  ASSERT_EQ(table.size(), 3u);
  const std::vector<std::vector<std::string>> rows = {{"A", "B"}, {"1", "2"}, {"", "3"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(std::vector<std::string>(table[i].begin(), table[i].end()), rows[i]) << "row " << i;
  }
  EXPECT_EQ(records[1].size(), 1u);  // the records are not changed

  // With no columns, the table still has the header row and one row per record, each with no
  // cells.
  const QVStringVector2D noColumns(records, "", ";");
  ASSERT_EQ(noColumns.size(), 3u);
  EXPECT_TRUE(noColumns[1].empty());
}

// The readers take a text that is one of the container's own values.
TEST(QVPropertyTest, ReadersTakeTheirTextFromTheirOwnValues) {
  // Each reader here is handed a value stored inside the container it is about to replace. The
  // expected results show that the whole text is still read.
  QVProperty record = MakeProperty({{"TEXT", "alpha=the first value ;beta=the second value"}});
  record.Parse(record["TEXT"]);
  EXPECT_EQ(AsFields(record), (Fields{{"alpha", "the first value"}, {"beta", "the second value"}}));
  record = MakeProperty({{"TEXT", "alpha=the first value|beta=the second value"}});
  record.ParseString(record["TEXT"], "|");
  EXPECT_EQ(AsFields(record), (Fields{{"alpha", "the first value"}, {"beta", "the second value"}}));

  QVPropertyVector list;
  list.push_back(MakeProperty({{"TEXT", "alpha=the first value\r\nbeta=the second value"}}));
  list.ParseLines(list[0]["TEXT"]);
  EXPECT_EQ(AsRecords(list),
            (PropertyRecords{{{"alpha", "the first value"}}, {{"beta", "the second value"}}}));
  list[0]["TEXT"] = "alpha=the first value|beta=the second value";
  list.Parse(list[0]["TEXT"], "|", "\r\n");
  EXPECT_EQ(AsRecords(list), (PropertyRecords{{{"alpha", "the first value"}, {"beta", "the second value"}}}));
}

}  // namespace
