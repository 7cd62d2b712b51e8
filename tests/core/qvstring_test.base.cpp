#include "core/qvstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines AsLines(const QVStringVector& list) { return Lines(list.begin(), list.end()); }

static_assert(std::is_base_of_v<std::string, QVString>);
static_assert(!std::is_same_v<QVStringVector, std::vector<QVString>>);

TEST(QVStringTest, SplitLines) {
  struct Case {
    std::string text;
    bool keepEmpty;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\n\r\nb", false, {"a", "b"}},
      {"a\r\n\r\nb", true, {"a", "", "b"}},
      {"a\n", false, {"a"}},
      {"a\n", true, {"a", ""}},
      {"\n", true, {"", ""}},
      {"\n\n", true, {"", "", ""}},
      {"", true, {}},
      {"a\rb\r", false, {"a\rb\r"}},      // a lone CR neither cuts nor is dropped
      {"a\r\r\nb", false, {"a\r", "b"}},  // only the CR directly before LF goes
      {"\r\n", false, {}},
      {"\r\n", true, {"", ""}},
  };
  for (const Case& c : cases) {
    QVStringVector lines;
    QVString::SplitLines(c.text, lines, c.keepEmpty);
    EXPECT_EQ(AsLines(lines), c.lines) << testing::PrintToString(c.text) << " keepEmpty " << c.keepEmpty;
  }
}

TEST(QVStringTest, SplitLinesAppendsToWhatTheListHolds) {
  QVStringVector lines;
  lines.push_back("x");
  lines.push_back("y");
  QVString::SplitLines("a\nb", lines, false);
  EXPECT_EQ(AsLines(lines), (Lines{"x", "y", "a", "b"}));
}

TEST(QVStringVectorTest, Split) {
  struct Case {
    std::string text;
    std::string separator;
    bool keepEmpty;
    Lines pieces;
  };
  const Case cases[] = {
      {"a;;b;", ";", false, {"a", "b"}},
      {"a;;b;", ";", true, {"a", "", "b", ""}},
      {";", ";", true, {"", ""}},
      {";", ";", false, {}},
      {"a", "\r\n", false, {"a"}},
      {"\n", "\r\n", false, {"\n"}},  // shorter than the separator: the whole text
      {"\n", "\n", true, {"", ""}},
      {"a\nb", "\r\n", false, {"a", "b"}},
      {"a\rb\r\nc", "\r\n", false, {"a\rb", "c"}},
      {"A=1 ;B=2 ;", " ;", false, {"A=1", "B=2"}},
      {"aaa", "aa", true, {"", "a"}},  // occurrences do not overlap
      {"ab", "abc", true, {"ab"}},
      // A separator that can be a trail byte never cuts a double-byte character: Big5 0xAC 0x7C
      // holds '|' as its second byte.
      {"\xAC|x|y", "|", false, {"\xAC|x", "y"}},
      {"\xB1\xB2|x", "|", false, {"\xB1\xB2", "x"}},           // a whole character before it
      {"\xB1\xB2\xB3|x|y", "|", false, {"\xB1\xB2\xB3|x", "y"}},  // the second byte of the third
      {"\xAC@@z", "@", false, {"\xAC@", "z"}},
  };
  for (const Case& c : cases) {
    QVStringVector list(c.text, c.separator, c.keepEmpty);
    EXPECT_EQ(AsLines(list), c.pieces) << testing::PrintToString(c.text) << " at "
                                       << testing::PrintToString(c.separator) << " keepEmpty " << c.keepEmpty;
  }
}

TEST(QVStringVectorTest, SplitReplacesTheListButEmptyArgumentsLeaveIt) {
  QVStringVector list;
  list.push_back("x");
  list.Split("", ";", true);
  EXPECT_EQ(AsLines(list), Lines{"x"});
  list.Split("a;b", "", true);
  EXPECT_EQ(AsLines(list), Lines{"x"});
  list.Split("a;b", ";", true);
  EXPECT_EQ(AsLines(list), (Lines{"a", "b"}));
}

TEST(QVStringTest, Replace) {
  struct Case {
    std::string text, from, to, result;
  };
  const Case cases[] = {
      {"abc", "x", "y", "abc"},
      {"", "a", "b", ""},
      {"aaa", "aa", "b", "ba"},
      {"a\r\nb\r\n", "\r\n", "<+Rx7Ytsc/>", "a<+Rx7Ytsc/>b<+Rx7Ytsc/>"},
      {"abab", "ab", "", ""},
      {"x", "x", "xx", "xx"},   // replaced text is not searched again
      {"abc", "", "z", "abc"},  // an empty pattern changes nothing and ends
      // A pattern that could be a trail byte is only matched on character boundaries: GBK
      // 0x81 0x5C holds '\' as its second byte.
      {"C:\\\x81\\dir\\f", "\\", "/", "C:/\x81\\dir/f"},
      {std::string("a\0b", 3), std::string(1, '\0'), "-", "a-b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QVString::Replace(c.text, c.from, c.to), c.result)
        << testing::PrintToString(c.text) << " " << testing::PrintToString(c.from);
  }
}

TEST(QVStringTest, TrimRemovesSpacesOnly) {
  EXPECT_EQ(QVString::Trim("  a b  "), "a b");
  EXPECT_EQ(QVString::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(QVString::Trim("    "), "");
  EXPECT_EQ(QVString::TrimLeft("  a  "), "a  ");
  EXPECT_EQ(QVString::TrimRight("  a  "), "  a");
  const std::string fullWidthSpace = "\xA1\xA1";
  EXPECT_EQ(QVString::Trim(fullWidthSpace + "a" + fullWidthSpace), fullWidthSpace + "a" + fullWidthSpace);
}

TEST(QVStringTest, CaseMappingLeavesDoubleByteCharactersAlone) {
  EXPECT_EQ(QVString::LowerCase("AbC-1"), "abc-1");
  EXPECT_EQ(QVString::UpperCase("aBc-1"), "ABC-1");
  // Big5 0xAC 0x4F: its trail byte is 'O' and must not become 'o'.
  EXPECT_EQ(QVString::LowerCase("X\xAC\x4FY"), "x\xAC\x4Fy");
  EXPECT_EQ(QVString::UpperCase("x\x81\x61y"), "X\x81\x61Y");
}

TEST(QVStringTest, FromInt) {
  EXPECT_EQ(QVString::FromInt(INT32_MIN), "-2147483648");
  EXPECT_EQ(QVString::FromInt(INT32_MAX), "2147483647");
  EXPECT_EQ(QVString::FromInt(0), "0");
  EXPECT_EQ(QVString::FromInt(-7), "-7");
}

TEST(QVStringTest, ConstructionFromTexts) {
  EXPECT_EQ(QVString(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(QVString(std::string("a\0b", 3)).size(), 3u);
  const std::string& plain = QVString("abc");
  EXPECT_EQ(plain, "abc");
}

TEST(IsPlainTextTest, Cases) {
  struct Case {
    std::string text;
    bool plain;
  };
  const Case cases[] = {
      {"a\tb\r\n", true},
      {"", true},
      {"\x0C", false},
      {"a\x7F", false},
      {std::string("a\0", 2), false},
      {"\x1B[0m", false},
      {"\x80\x01", true},  // the byte after a lead byte is skipped
      {"\xD6\xD0\xCE\xC4", true},
      {"ab\xB0", true},  // a lead byte as the very last byte passes
      {"\xB0\xA1\x01", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainText(c.text), c.plain) << testing::PrintToString(c.text);
}

// The splitters take a text that is an element of their own list.
TEST(QVStringTest, SplittersTakeTheirTextFromTheirOwnList) {
  QVStringVector list;
  list.push_back(QVString("the first piece;the second piece"));
  list.Split(list[0], ";", false);
  EXPECT_EQ(AsLines(list), (Lines{"the first piece", "the second piece"}));
  QVString::SplitLines(list[0], list, false);
  EXPECT_EQ(AsLines(list), (Lines{"the first piece", "the second piece", "the first piece"}));
  list.assign(1, QVString("the first line\r\nthe second line"));
  QVString::SplitLines(list[0], list, false);
  EXPECT_EQ(AsLines(list), (Lines{"the first line\r\nthe second line", "the first line", "the second line"}));
}

}  // namespace
