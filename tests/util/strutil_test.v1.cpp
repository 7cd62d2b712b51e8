// StrUtil functions and behaviour of the earlier edition.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/strutil.h"

namespace {

TEST(StrUtilV1Test, TrimExKeepsFullWidthSpace) { EXPECT_EQ(StrUtil::TrimEx("abc\xA1\xA1"), "abc\xA1\xA1"); }

TEST(StrUtilV1Test, UpperCaseKeepsDoubleByteCharacters) {
  EXPECT_EQ(StrUtil::UpperCase("aBc"), "ABC");
  // GBK extension character 81 61 has a lower-case trail byte.
  EXPECT_EQ(StrUtil::UpperCase("a\x81\x61z"), "A\x81\x61Z");
}

TEST(StrUtilV1Test, FindMatchesOnCharacterBoundaries) {
  // Big5 B3 5C has a '\' trail byte before the real backslash.
  EXPECT_EQ(StrUtil::Find("\xB3\x5C"
                          "a\\b",
                          "\\"),
            3u);
  // A trail byte below 0x80 breaks a parity count of high bytes; the walk still finds 'U'.
  EXPECT_EQ(StrUtil::Find("\xB8\x55"
                          "U",
                          "U"),
            2u);
  EXPECT_EQ(StrUtil::Find("abc", "bc"), 1u);
  EXPECT_EQ(StrUtil::Find("abc", "d"), StrUtil::npos);
  EXPECT_EQ(StrUtil::Find("\xB8\x55", "U"), StrUtil::npos);
}

TEST(StrUtilV1Test, CutEndCharAndCalTrimChar) {
  EXPECT_EQ(StrUtil::CutEndChar("1200", '0'), "12");
  EXPECT_EQ(StrUtil::CutEndChar("00", '0'), "");
  EXPECT_EQ(StrUtil::CalTrimChar("00120", true, '0'), 2u);
  EXPECT_EQ(StrUtil::CalTrimChar("00120", false, '0'), 1u);
  EXPECT_EQ(StrUtil::CalTrimChar("000", false, '0'), 3u);
  EXPECT_EQ(StrUtil::CalTrimChar("", true, '0'), 0u);
  // Big5 功 is A5 5C: its '\' trail byte belongs to the character, not to the trailing run.
  EXPECT_EQ(StrUtil::CutEndChar("C:\\\xA5\x5C", '\\'), "C:\\\xA5\x5C");
  EXPECT_EQ(StrUtil::CutEndChar("C:\\\xA5\x5C\\\\", '\\'), "C:\\\xA5\x5C");
  EXPECT_EQ(StrUtil::CalTrimChar("\xA5\x5C\\", false, '\\'), 1u);
  EXPECT_EQ(StrUtil::CalTrimChar("\xA5\x5C", false, '\\'), 0u);
}

TEST(StrUtilV1Test, GetReturnPosNeverSplitsACharacter) {
  const std::string mixed =
      "ab\xC4\xE3"
      "cd";                                       // a, b, one GBK character, c, d
  EXPECT_EQ(StrUtil::GetReturnPos(mixed, 3), 2);  // would split the character
  EXPECT_EQ(StrUtil::GetReturnPos(mixed, 4), 4);
  EXPECT_EQ(StrUtil::GetReturnPos(mixed, 2), 2);
  EXPECT_EQ(StrUtil::GetReturnPos("abcdef", 3), 3);
  EXPECT_EQ(StrUtil::GetReturnPos("abc", 10), 3);
  EXPECT_EQ(StrUtil::GetReturnPos("abc", 0), 0);
  EXPECT_EQ(StrUtil::GetReturnPos("abc", -4), -4);
}

TEST(StrUtilV1Test, DoubleToStringSixDecimals) {
  EXPECT_EQ(StrUtil::DoubleToString(1.5), "1.500000");
  EXPECT_EQ(StrUtil::DoubleToString(-2), "-2.000000");
  EXPECT_EQ(StrUtil::DoubleToString(0.0000004), "0.000000");
  EXPECT_EQ(StrUtil::DoubleToString(1e100).size(), 101u + 7u);
  EXPECT_EQ(StrUtil::DoubleToString(std::numeric_limits<double>::infinity()), "inf");
}

}  // namespace
