// STLUtil behaviour that both editions share, and one test for each point where they differ.
#include "util/stlutil.h"

#include <gtest/gtest.h>

namespace {

using STLUtil::RecordList;
using STLUtil::StringList;
using STLUtil::StringMap;

// The map that ForEachMapPair's pairs make, each later value of a key replacing the earlier.
StringMap WalkedMap(const std::string& text, const std::string& separator) {
  // Starts empty, so only pairs the callback reports end up in the result; each string_view is
  // copied into a std::string before the callback returns.
  StringMap map;
  STLUtil::ForEachMapPair(text, separator,
                          [&map](std::string_view key, std::string_view value) { map[std::string(key)] = value; });
  return map;
}

TEST(STLUtilTest, ParseStringSplitsAtEverySeparator) {
  struct Case {
    std::string text;
    std::string separator;
    StringList pieces;
  };
  // A separator of several bytes is matched as a whole, so 'b c; d' keeps its lone ';'. A trailing
  // separator yields a final empty piece and an empty text still yields one empty piece, so every
  // case here gives one more piece than it has real separators.
  const Case cases[] = {
      {"a;b;", ";", {"a", "b", ""}},
      {"", ";", {""}},
      {"a;;b", ";", {"a", "", "b"}},
      {";", ";", {"", ""}},
      {"a ;b c; d", " ;", {"a", "b c; d"}},
      {"x\r\ny\r\n", "\r\n", {"x", "y", ""}},
      {"abc", "", {"abc"}},  // an empty separator must not loop
      // Big5 U+8A31 is B3 5C and U+5F29 is B1 7C: their trail bytes are not separators.
      {"x\xB3\x5Cy\\z", "\\", {"x\xB3\x5Cy", "z"}},
      {"\xB3\x5C\\\\", "\\", {"\xB3\x5C", "", ""}},
      {"\xB1\x7C|\xB1\x7C", "|", {"\xB1\x7C", "\xB1\x7C"}},
  };
  for (const Case& c : cases) {
    // The list starts with a stale element, so each expectation also shows that ParseString
    // replaces its output rather than appending to it.
    StringList pieces = {"left over"};
    STLUtil::ParseString(c.text, c.separator, pieces);
    EXPECT_EQ(pieces, c.pieces) << '"' << c.text << "\" at \"" << c.separator << '"';
  }
}

TEST(STLUtilTest, ParseStringReadsMapText) {
  struct Case {
    std::string text;
    std::string separator;
    StringMap map;
  };
  // Pieces starting with '#' and pieces without '=' are skipped. A value is everything after the
  // first '=', so 'E=x=y' gives 'x=y'. Keys and values keep their spaces, an empty key is
  // accepted, and for a repeated key the last value stays.
  const Case cases[] = {
      {"A=1 ;#B=2 ;C= ;D ;E=x=y", " ;", {{"A", "1"}, {"C", ""}, {"E", "x=y"}}},
      {"A=1;A=2", ";", {{"A", "2"}}},
      {";A=1; K = v ;=e", ";", {{"A", "1"}, {" K ", " v "}, {"", "e"}}},
      {";C=3", " ;", {}},  // one piece, a comment
      {"", " ;", {}},
  };
  for (const Case& c : cases) {
    // Seeded with a stale key, so the expectation shows the map is cleared before reading; the
    // walked map must match too, which holds ForEachMapPair to the same rules.
    StringMap map = {{"old", "x"}};
    STLUtil::ParseString(c.text, map, c.separator);
    EXPECT_EQ(map, c.map) << '"' << c.text << '"';
    EXPECT_EQ(WalkedMap(c.text, c.separator), c.map) << '"' << c.text << '"';
  }
}

TEST(STLUtilTest, ParseStringReadsRecordList) {
  struct Case {
    std::string text;
    RecordList records;
  };
  // Empty pieces between record separators are dropped rather than read as empty records. A piece
  // holding only a '#' comment still yields one empty record.
  const Case cases[] = {
      {"A=1\r\nB=2\r\n", {{{"A", "1"}}, {{"B", "2"}}}},
      {"\r\n\r\nA=1 ;C=3\r\n\r\n", {{{"A", "1"}, {"C", "3"}}}},
      // A piece holding only a comment is an empty record.
      {"#note\r\nA=1", {{}, {{"A", "1"}}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The stale record shows the list is replaced, not appended to.
    RecordList records = {{{"old", "x"}}};
    STLUtil::ParseString(c.text, records, " ;", "\r\n");
    EXPECT_EQ(records, c.records) << '"' << c.text << '"';
  }
}

TEST(STLUtilTest, WritersJoinWithOptionalTrailingSeparator) {
  const StringMap map = {{"B", "2"}, {"A", "1"}};
  // Pairs come out in the map's key order, not insertion order. With the trailing flag even an
  // empty map or list writes the separator alone.
  EXPECT_EQ(STLUtil::ToString(map, " ;", true), "A=1 ;B=2 ;");
  EXPECT_EQ(STLUtil::ToString(map, " ;", false), "A=1 ;B=2");
  EXPECT_EQ(STLUtil::ToString(StringMap(), " ;", true), " ;");
  EXPECT_EQ(STLUtil::ToString(StringMap(), " ;", false), "");

  EXPECT_EQ(STLUtil::ToString(StringList{"a", "", "c"}, ";", false), "a;;c");
  EXPECT_EQ(STLUtil::ToString(StringList{"a"}, ";", true), "a;");
  EXPECT_EQ(STLUtil::ToString(StringList(), ";", true), ";");
  EXPECT_EQ(STLUtil::ToString(StringList(), ";", false), "");
}

// Unlike the map writer, every record, the last one included, is followed by the record separator,
// and an empty list writes nothing at all.
TEST(STLUtilTest, RecordListWritesEveryRecordWithItsSeparatorAndReadsBack) {
  const RecordList records = {{{"A", "1"}}, {{"B", "2"}, {"C", "x=y"}}};
  const std::string text = STLUtil::ToString(records, " ;", "\r\n");
  EXPECT_EQ(text, "A=1\r\nB=2 ;C=x=y\r\n");
  RecordList back;
  STLUtil::ParseString(text, back, " ;", "\r\n");
  EXPECT_EQ(back, records);
  EXPECT_EQ(STLUtil::ToString(RecordList(), " ;", "\r\n"), "");
}

TEST(STLUtilTest, SplitLinesCutsAtEachLineFeed) {
  struct Case {
    std::string text;
    StringList lines;
  };
  // Lines end at each LF, and one CR directly before it is removed; a CR anywhere else stays. An
  // empty text yields no lines, while a trailing LF yields a final empty line.
  const Case cases[] = {
      {"", {}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\r\n", {"a", "b", ""}},
      {"\n", {"", ""}},
      {"\r\n\r\n", {"", "", ""}},
      {"a\rb\r", {"a\rb\r"}},
      {"a\r\r\n", {"a\r", ""}},
  };
  for (const Case& c : cases) {
    // The stale element shows the output list is replaced.
    StringList lines = {"left over"};
    STLUtil::SplitLines(c.text, lines);
    EXPECT_EQ(lines, c.lines) << '"' << c.text << '"';
  }
}

TEST(STLUtilTest, IndexOfMatchesExactlyOrByContaining) {
  const RecordList records = {
      {{"K", "x"}}, {{"K", "xaby"}}, {{"K", "ab"}}, {{"K", "\xB3\x5C"}}, {{"K", "a\\"}}};
  // With false, containing the text is enough, so 'xaby' at index 1 wins. With true only the exact
  // 'ab' at index 2 matches, and a miss returns -1.
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "ab", false), 1);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "ab", true), 2);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "zz", false), -1);
  // Every value contains the empty text, so the first record matches.
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "", false), 0);
  // The trail byte of Big5 B3 5C is no backslash.
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "\\", false), 4);
  // An empty list returns -1 even for the empty text.
  EXPECT_EQ(STLUtil::IndexOf(RecordList(), "K", "", true), -1);
}

TEST(STLUtilTest, AddVecPropertyAppendsCopies) {
  RecordList target = {{{"A", "1"}}};
  STLUtil::AddVecProperty(target, RecordList{{{"B", "2"}}, {}});
  EXPECT_EQ(target, (RecordList{{{"A", "1"}}, {{"B", "2"}}, {}}));
  // Appending the list to itself adds its three records once, giving six, with the copy of the
  // first record at index 3.
  STLUtil::AddVecProperty(target, target);
  EXPECT_EQ(target.size(), 6u);
  EXPECT_EQ(target[3], (StringMap{{"A", "1"}}));
}

TEST(STLUtilTest, GetValue) {
  const StringMap map = {{"A", "1"}, {"E", ""}};
  // A missing key returns an empty string, the same as a key stored with an empty value.
  EXPECT_EQ(STLUtil::GetValue(map, "A"), "1");
  EXPECT_EQ(STLUtil::GetValue(map, "E"), "");
  EXPECT_EQ(STLUtil::GetValue(map, "Z"), "");
}

// The editions' differences.

TEST(STLUtilEditionTest, WritersEscapeLineBreaksOnlyInQVBase) {
  // Under QV_EDITION_V1 values are written unchanged. Otherwise each CR LF pair and each lone LF
  // in a value becomes its own token while a lone CR stays, as the expected text shows.
  const std::string value = "a\r\nb\nc\rd\n";
#if QV_EDITION_V1
  const std::string written = value;
#else
  const std::string written = "a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\rd<+Nx7Ytsc/>";
#endif
  EXPECT_EQ(STLUtil::ToString(StringList{value, "e"}, ";", false), written + ";e");
  // Keys are written as they are.
  EXPECT_EQ(STLUtil::ToString(StringMap{{"k\n", value}}, ";", false), "k\n=" + written);
  EXPECT_EQ(STLUtil::ToString(RecordList{{{"k", value}}}, ";", "|"), "k=" + written + "|");
}

TEST(STLUtilEditionTest, ReadersTurnTokensBackOnlyInQVBase) {
  // The text mixes whole tokens, a cut-off token and a key holding a token. Without QV_EDITION_V1,
  // readers turn whole tokens back into CR LF or LF in keys and values alike, and leave the
  // cut-off token and the lone CR as they are.
  const std::string text = "k<+Nx7Ytsc/>=a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\r<+Rx7Y;<+Rx7Ytsc/>";
#if QV_EDITION_V1
  const StringList pieces = {"k<+Nx7Ytsc/>=a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\r<+Rx7Y", "<+Rx7Ytsc/>"};
  const StringMap map = {{"k<+Nx7Ytsc/>", "a<+Rx7Ytsc/>b<+Nx7Ytsc/>c\r<+Rx7Y"}};
#else
  const StringList pieces = {"k\n=a\r\nb\nc\r<+Rx7Y", "\r\n"};
  const StringMap map = {{"k\n", "a\r\nb\nc\r<+Rx7Y"}};
#endif
  StringList list;
  STLUtil::ParseString(text, ";", list);
  EXPECT_EQ(list, pieces);
  StringMap read;
  STLUtil::ParseString(text, read, ";");
  EXPECT_EQ(read, map);
  EXPECT_EQ(WalkedMap(text, ";"), map);
  RecordList records;
  STLUtil::ParseString(text, records, ";", "|");
  EXPECT_EQ(records, RecordList{map});
}

TEST(STLUtilEditionTest, IndexOfReadsAMissingKeyAsEmptyOnlyInQVBaseV1) {
  // Record 0 lacks K and record 1 holds K with an empty value, so a search for the empty text
  // shows whether a missing key counts as empty.
  const RecordList records = {{{"A", "1"}}, {{"K", ""}}, {{"K", "v"}}};
#if QV_EDITION_V1
  const int32_t missing = 0;
#else
  const int32_t missing = 1;  // records without the key are passed over
#endif
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "", true), missing);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "", false), missing);
  EXPECT_EQ(STLUtil::IndexOf(records, "K", "v", true), 2);
  // The lookups must not insert the missing key into record 0.
  EXPECT_EQ(records[0], (StringMap{{"A", "1"}}));
}

// A reader whose text (or separator) is an element of its own output reads it whole before
// the output is replaced.
TEST(STLUtilTest, ReadersTakeTheirTextFromTheirOwnOutput) {
  // Both the text and the separator are elements of the list being replaced, so they must be read
  // before the list is cleared.
  StringList list = {"the first piece;the second piece", ";"};
  STLUtil::ParseString(list[0], list[1], list);
  EXPECT_EQ(list, (StringList{"the first piece", "the second piece"}));

  StringMap map = {{"TEXT", "alpha=the first value ;beta=the second value"}};
  STLUtil::ParseString(map["TEXT"], map, " ;");
  EXPECT_EQ(map, (StringMap{{"alpha", "the first value"}, {"beta", "the second value"}}));

  RecordList records = {{{"TEXT", "alpha=the first value\r\nbeta=the second value\r\n"}}};
  // The text lives inside the first record, which is destroyed when the list is replaced.
  STLUtil::ParseString(records[0]["TEXT"], records, " ;", "\r\n");
  EXPECT_EQ(records, (RecordList{{{"alpha", "the first value"}}, {{"beta", "the second value"}}}));

  StringList lines = {"the first line\r\nthe second line"};
  STLUtil::SplitLines(lines[0], lines);
  EXPECT_EQ(lines, (StringList{"the first line", "the second line"}));
}

}  // namespace
