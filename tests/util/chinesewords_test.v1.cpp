// The word table holds the GBK and the Big5 bytes of each word and picks by the code page.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "util/chinesewords.h"
#include "util/systemcodepage.h"

namespace {

using chinesewords::Text;
using chinesewords::Word;

// The second argument picks the Big5 bytes when true and the GBK bytes when false.
TEST(ChineseWordsTest, BytesOfBothForms) {
  EXPECT_EQ(Text(Word::AutonomousRegion, false), "\xD7\xD4\xD6\xCE\xC7\xF8");
  EXPECT_EQ(Text(Word::AutonomousRegion, true), "\xA6\xDB\xAA\x76\xB0\xCF");
  EXPECT_EQ(Text(Word::County, false), "\xCF\xD8");
  EXPECT_EQ(Text(Word::County, true), "\xBF\xA4");
  EXPECT_EQ(Text(Word::Prefecture, true), "\xA6\x7B");
}

TEST(ChineseWordsTest, SystemCodePagePicksTheForm) {
  // Without the second argument the current code page decides. The saved page is restored at the
  // end.
  const unsigned saved = platform::GetACP();
  platform::SetACP(platform::kCodePageBig5);
  EXPECT_TRUE(IsSystemBig5());
  EXPECT_FALSE(IsSystemGB());
  EXPECT_EQ(Text(Word::Region), Text(Word::Region, true));
  platform::SetACP(platform::kCodePageGbk);
  EXPECT_TRUE(IsSystemGB());
  EXPECT_FALSE(IsSystemBig5());
  EXPECT_EQ(Text(Word::Region), Text(Word::Region, false));
  // A page that is neither GBK nor Big5 still gets the GBK bytes.
  platform::SetACP(platform::kCodePageUs);
  EXPECT_FALSE(IsSystemGB());
  EXPECT_FALSE(IsSystemBig5());
  EXPECT_EQ(Text(Word::Region), Text(Word::Region, false));
  platform::SetACP(saved);
}

}  // namespace
