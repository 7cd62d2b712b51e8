#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes) {
  return std::string(bytes.begin(), bytes.end());
}

TEST(CodePageTest, SourceTextsBecomeCodePageBytes) {
  EXPECT_EQ(platform::CodePageText(936, "发现非法字符:"),
            Bytes({0xb7, 0xa2, 0xcf, 0xd6, 0xb7, 0xc7, 0xb7, 0xa8, 0xd7, 0xd6, 0xb7, 0xfb, 0x3a}));
  EXPECT_EQ(platform::CodePageText(936, "壹亿零壹仟元整"),
            Bytes({0xd2, 0xbc, 0xd2, 0xda, 0xc1, 0xe3, 0xd2, 0xbc, 0xc7, 0xaa, 0xd4, 0xaa, 0xd5, 0xfb}));
  EXPECT_EQ(platform::CodePageText(950, "許功"), Bytes({0xb3, 0x5c, 0xa5, 0x5c}));
  EXPECT_EQ(platform::CodePageText(950, "萬"), Bytes({0xb8, 0x55}));
  EXPECT_EQ(platform::CodePageText(936, "abc"), "abc");
}

TEST(CodePageTest, CachedTextIsStable) {
  const std::string& first = platform::CodePageText(950, "年");
  const std::string& second = platform::CodePageText(950, "年");
  EXPECT_EQ(&first, &second);
}

TEST(CodePageTest, ConvertsBetweenPages) {
  const std::string gbk = platform::CodePageText(936, "银行");
  EXPECT_EQ(platform::ConvertCodePage(gbk, 936, 65001), "银行");
  EXPECT_EQ(platform::ConvertCodePage("A", 936, 1200), std::string("A\0", 2));
  EXPECT_EQ(platform::ConvertCodePage("\x82", 437, 65001), "\xC3\xA9");  // é
  EXPECT_EQ(platform::ConvertCodePage(std::string("\xE9\0", 2), 1200, 437), "\x82");
  EXPECT_THROW(platform::ConvertCodePage("\xff\xff", 936, 65001), std::range_error);
  EXPECT_THROW(platform::ConvertCodePage("a", 12345, 65001), std::invalid_argument);
}

TEST(CodePageTest, AcpCanBeSet) {
  const unsigned saved = platform::GetACP();
  platform::SetACP(950);
  EXPECT_EQ(platform::GetACP(), 950u);
  platform::SetACP(saved);
}

}  // namespace
