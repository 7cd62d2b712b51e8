// The code-page encoder against iconv: the same answer and the same bytes for every text, the
// characters of its table and the texts it leaves to iconv alike.
#include "outside/wordhoard/encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/wordhoard/charset.h"

namespace {

using namespace wordhoard;

const std::vector<std::string> kTexts = {
    "",
    "Please enter the login name.",
    "请输入登录名。",                       // Simplified
    "請輸入登入名。",                       // Traditional
    "金额 100.00 元, é, ü, ½ and €",        // Latin and signs some code pages lack
    "中",                                   // missing in 437
    std::string("a\0b", 3),                 // NUL
    "\xEF\xBB\xBF" "BOM opens the text",    // a byte-order mark at the start
    "BOM \xEF\xBB\xBF inside",              // and inside
    "a\xC3",                                // cut short
    "\x80 stray continuation",
    "\xC0\xAF overlong",
    "\xE0\x80\xAF overlong",
    "\xED\xA0\x80 surrogate",
    "beyond the plane \xF0\x9F\x98\x80",
    "\xF4\x90\x80\x80 beyond Unicode",
    "\xEF\xBF\xBF and \xEF\xBF\xBD",        // the plane's last character, the replacement character
};

TEST(CodePageEncoderTest, ConvertsEveryTextAsIconvDoes) {
  for (const char* charset : {"CP936", "CP950", "CP437"}) {
    CodePageEncoder encoder(charset);
    Charset iconv(charset, "UTF-8");
    // Twice: the first round fills the table, the second reads it.
    for (int round = 0; round < 2; ++round) {
      for (const std::string& text : kTexts) {
        std::string expected, actual;
        const bool converts = iconv.Convert(text, expected);
        ASSERT_EQ(encoder.Convert(text, actual), converts) << charset << ": " << text;
        if (converts) {
          EXPECT_EQ(actual, expected) << charset << ": " << text;
        }
      }
    }
  }
}

TEST(CodePageEncoderTest, ACharacterTheCodePageLacksFailsTheWholeText) {
  CodePageEncoder encoder("CP437");
  std::string out;
  EXPECT_TRUE(encoder.Convert("abc", out));
  EXPECT_EQ(out, "abc");
  EXPECT_FALSE(encoder.Convert("ab中c", out));
  EXPECT_TRUE(encoder.Convert("é", out));
  EXPECT_EQ(out, "\x82");
}

// An overlong form is refused and leaves the character it spells ('/') converting.
TEST(CodePageEncoderTest, AMalformedSequenceLeavesTheCharacterItSpellsAlone) {
  CodePageEncoder encoder("CP936");
  std::string out;
  EXPECT_FALSE(encoder.Convert("\xE0\x80\xAF", out));
  EXPECT_FALSE(encoder.Convert("\xC0\xAF", out));
  ASSERT_TRUE(encoder.Convert("a/b", out));
  EXPECT_EQ(out, "a/b");
}

TEST(CodePageEncoderTest, AnUnknownCharsetIsRefused) {
  EXPECT_THROW(CodePageEncoder("NO-SUCH-CHARSET"), std::runtime_error);
}

}  // namespace
