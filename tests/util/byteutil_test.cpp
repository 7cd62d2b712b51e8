/*
 * String2BCD writes each byte as two upper-case hex digits, zero and high bytes included.
 */
#include "util/byteutil.h"

#include <gtest/gtest.h>

namespace {

TEST(ByteUtilTest, String2BCD) {
  EXPECT_EQ(String2BCD("abc"), "616263");
  EXPECT_EQ(String2BCD(""), "");
  EXPECT_EQ(String2BCD(std::string("\x00\x0F\xA5\xFF", 4)), "000FA5FF");
}

}  // namespace
