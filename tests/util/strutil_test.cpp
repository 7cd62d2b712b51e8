/*
 * Checks the StrUtil text helpers. Trim removes only spaces, while TrimEx also removes tabs, line
 * breaks and NUL bytes. LowerCase leaves double-byte trail bytes alone, ToInt reads decimal and 0x
 * hex with 32-bit wraparound, Replace works left to right, FillChar pads or cuts to a width, and
 * CutStartChar strips a leading character.
 */
#include "util/strutil.h"

#include <gtest/gtest.h>

namespace {

TEST(StrUtilTest, TrimRemovesSpacesOnly) {
  EXPECT_EQ(StrUtil::Trim("  a b  "), "a b");
  EXPECT_EQ(StrUtil::Trim("\ta "), "\ta");
  EXPECT_EQ(StrUtil::Trim("   "), "");
  EXPECT_EQ(StrUtil::TrimLeft("  x "), "x ");
  EXPECT_EQ(StrUtil::TrimRight(" x  "), " x");
}

TEST(StrUtilTest, TrimExRemovesWhiteBytes) {
  // NUL, tab, CR, LF and space all count as white bytes at either end.
  EXPECT_EQ(StrUtil::TrimEx(std::string(" \r\n abc\t\0", 9)), "abc");
  EXPECT_EQ(StrUtil::TrimEx("\r\n"), "");
  EXPECT_EQ(StrUtil::TrimEx(""), "");
}

TEST(StrUtilTest, LowerCaseKeepsDoubleByteCharacters) {
  EXPECT_EQ(StrUtil::LowerCase("AbC-9"), "abc-9");
  // Big5 U+842C is B8 55: its trail byte 'U' must stay.
  EXPECT_EQ(StrUtil::LowerCase("A\xB8\x55Z"), "a\xB8\x55z");
}

TEST(StrUtilTest, ToIntReadsDecimalAndHex) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Leading whitespace is skipped and digits are read up to the first non-digit. A sign must be
  // followed directly by a digit. Values wrap to 32 bits, so '4294967297' gives 1 and '0xFFFFFFFF'
  // gives -1.
  const Case cases[] = {
      {"0x1F", 31},
      {"0X1f", 31},
      {"0x", 0},
      {"0xZZ", 0},
      {"x1F", 0},
      {"  42 ", 42},
      {"", 0},
      {"12abc", 12},
      {"abc", 0},
      {" -7", -7},
      {"+8", 8},
      {"0xFFFFFFFF", -1},
      {"4294967297", 1},
      {"-2147483648", INT32_MIN},
      {"\t\n\v\f\r5", 5},
      {"- 5", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(StrUtil::ToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrUtilTest, ToStringWritesDecimal) {
  EXPECT_EQ(StrUtil::ToString(-15), "-15");
  EXPECT_EQ(StrUtil::ToString(0), "0");
  EXPECT_EQ(StrUtil::ToString(INT32_MIN), "-2147483648");
}

TEST(StrUtilTest, ReplaceLeftToRightWithoutRescanning) {
  EXPECT_EQ(StrUtil::Replace("a,b,,c", ",", ";"), "a;b;;c");
  // Inserted text is not scanned again, so 'x' to 'xx' doubles the text, and 'aaa' with 'aa' gives
  // 'ba'. An empty pattern changes nothing.
  EXPECT_EQ(StrUtil::Replace("xx", "x", "xx"), "xxxx");
  EXPECT_EQ(StrUtil::Replace("aaa", "aa", "b"), "ba");
  EXPECT_EQ(StrUtil::Replace("abc", "", "z"), "abc");
  EXPECT_EQ(StrUtil::Replace("abc", "d", "z"), "abc");
  EXPECT_EQ(StrUtil::Replace("abab", "ab", ""), "");
  // Big5 許 is B3 5C: only the real backslash is replaced, never the trail byte.
  EXPECT_EQ(StrUtil::Replace("\xB3\x5C\\x", "\\", "/"), "\xB3\x5C/x");
}

TEST(StrUtilTest, FillCharPadsOrCuts) {
  EXPECT_EQ(StrUtil::FillChar("12", 5, '0', false), "00012");
  EXPECT_EQ(StrUtil::FillChar("12", 5, '0', true), "12000");
  // A text longer than the width keeps its leading characters whichever side was asked for, and a
  // negative width gives an empty string.
  EXPECT_EQ(StrUtil::FillChar("123456", 4, '0', false), "1234");
  EXPECT_EQ(StrUtil::FillChar("123456", 4, '0', true), "1234");
  EXPECT_EQ(StrUtil::FillChar("7", 3, ' ', true), "7  ");
  EXPECT_EQ(StrUtil::FillChar("7", 3, ' ', false), "  7");
  EXPECT_EQ(StrUtil::FillChar("", 0, ' ', false), "");
  EXPECT_EQ(StrUtil::FillChar("abc", -1, ' ', false), "");
  EXPECT_EQ(StrUtil::FillChar("abc", -1, ' ', true), "");
}

TEST(StrUtilTest, CutStartChar) {
  EXPECT_EQ(StrUtil::CutStartChar("0012", '0'), "12");
  EXPECT_EQ(StrUtil::CutStartChar("000", '0'), "");
}

}  // namespace
