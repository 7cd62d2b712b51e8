// StrUtil behaviour of the current edition.
#include <gtest/gtest.h>

#include "util/strutil.h"

namespace {

TEST(StrUtilBaseTest, TrimExAlsoRemovesTrailingFullWidthSpaces) {
  EXPECT_EQ(StrUtil::TrimEx("\xA1\xA1\xA1\xA1"), "");
  EXPECT_EQ(StrUtil::TrimEx("abc\xA1\xA1\xA1\xA1\r"), "abc");
  // White bytes before the removed full-width space stay.
  EXPECT_EQ(StrUtil::TrimEx("ab \xA1\xA1"), "ab ");
  EXPECT_EQ(StrUtil::TrimEx("\xA1"), "\xA1");
}

}  // namespace
