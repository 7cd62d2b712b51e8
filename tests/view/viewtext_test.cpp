/*
 * Checks how the view turns model bytes into Unicode and back under the code page set by
 * CodePageScope: round trips on three pages, one replacement character per bad byte, refusal of
 * characters a page lacks, byte offsets counted as characters, and removal of accelerator marks.
 */
#include "view/viewtext.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/view/utf8text.h"

namespace {

using testsupport::CodePageScope;

using viewtest::U;

TEST(ViewTextTest, ModelTextsBecomeUnicodeByTheProcesssCodePage) {
  const struct {
    unsigned codePage;
    const char* utf8;
  } cases[] = {
      {936, "中文标签 OK"},
      {950, "繁體中文"},
      {437, "caf\xc3\xa9"},  // é, one byte in 437
      {936, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    CodePageScope scope(c.codePage);
    const std::string bytes = platform::CodePageText(c.codePage, c.utf8);
    EXPECT_EQ(viewtext::ToUnicode(bytes), U(c.utf8));
    std::string back;
    ASSERT_TRUE(viewtext::FromUnicode(U(c.utf8), back));
    EXPECT_EQ(back, bytes);
  }
}

TEST(ViewTextTest, ABadByteCostsOneCharacterAndAnUnheldCharacterIsRefused) {
  CodePageScope gbk(936);
  const std::string chinese = platform::GbkText("中");
  EXPECT_EQ(viewtext::ToUnicode("ab\xFF"), U("ab\xEF\xBF\xBD"));
  EXPECT_EQ(viewtext::ToUnicode("\xA1 " + chinese), U("\xEF\xBF\xBD中"));  // A1 20: no GBK character
  // Starting from "kept" shows that each refused FromUnicode leaves its output string unchanged.
  std::string bytes = "kept";
  EXPECT_FALSE(viewtext::FromUnicode(U("한"), bytes));  // Hangul: not in GBK
  EXPECT_EQ(bytes, "kept");
  CodePageScope us(437);
  EXPECT_FALSE(viewtext::FromUnicode(U("中"), bytes));
  EXPECT_EQ(bytes, "kept");
}

TEST(ViewTextTest, OffsetsCountCharactersNotBytes) {
  CodePageScope gbk(936);
  const std::string text = platform::GbkText("中a文");
  EXPECT_EQ(viewtext::UnicodeOffset(text, 0), 0);
  // GBK 中 takes bytes 0 and 1, so byte 2 is character 1 and byte 3 is character 2; 99, past the
  // end, gives all 3.
  EXPECT_EQ(viewtext::UnicodeOffset(text, 2), 1);
  EXPECT_EQ(viewtext::UnicodeOffset(text, 3), 2);
  EXPECT_EQ(viewtext::UnicodeOffset(text, 99), 3);
  // With true, "\r\n" counts as one character, so byte 3 is character 2.
  EXPECT_EQ(viewtext::UnicodeOffset("a\r\nb", 3, false), 3);
  EXPECT_EQ(viewtext::UnicodeOffset("a\r\nb", 3, true), 2);
}

TEST(ViewTextTest, AcceleratorMarksAreNotShown) {
  EXPECT_EQ(viewtext::WithoutAccelerators(U("&File")), U("File"));
  EXPECT_EQ(viewtext::WithoutAccelerators(U("Save && Exit")), U("Save & Exit"));
  // A trailing & with nothing after it stays as it is.
  EXPECT_EQ(viewtext::WithoutAccelerators(U("end&")), U("end&"));
}

}  // namespace
