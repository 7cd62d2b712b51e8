// Checksum and random texts of the earlier edition.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string_view>

#include "util/byteutil.h"

namespace {

TEST(ByteUtilV1Test, CheckSum) {
  EXPECT_EQ(CheckSum("abc"), std::string("\x00\x00\x01\x26", 4));
  EXPECT_EQ(CheckSum(""), std::string(4, '\0'));
  // Bytes count as unsigned values.
  EXPECT_EQ(CheckSum(std::string(300, '\xFF')), std::string("\x00\x01\x2A\xD4", 4));
}

TEST(ByteUtilV1Test, RandomBytes) {
  EXPECT_EQ(MakeRandom(0), "");
  EXPECT_EQ(MakeRandom(-3), "");
  const std::string first = MakeRandom(32);
  EXPECT_EQ(first.size(), 32u);
  // Two calls in the same millisecond differ (a repeat of 32 random bytes is out of reach).
  EXPECT_NE(MakeRandom(32), first);
}

TEST(ByteUtilV1Test, RandomKeysUseTheKeyAlphabet) {
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  EXPECT_EQ(MakeRandomKey(0, true), "");
  EXPECT_EQ(MakeRandomKey(-1, false), "");
  const std::string key = MakeRandomKey(4000, false);
  ASSERT_EQ(key.size(), 4000u);
  const std::set<char> seen(key.begin(), key.end());
  // Every one of the 65 characters shows up in 4000 draws; nothing else does.
  EXPECT_EQ(seen.size(), alphabet.size());
  for (char c : seen) EXPECT_NE(alphabet.find(c), std::string_view::npos) << c;
  EXPECT_NE(MakeRandomKey(24, false), MakeRandomKey(24, false));
}

TEST(ByteUtilV1Test, RandomIntegersStayBelowTheBound) {
  struct Case {
    int bound;
    int values;  // how many values can come out
  };
  const Case cases[] = {{7, 7}, {-7, 7}, {0, 10}, {1, 1}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(MakeRandomInt(c.bound));
    EXPECT_EQ(static_cast<int>(seen.size()), c.values) << c.bound;
    EXPECT_EQ(*seen.begin(), 0) << c.bound;
    EXPECT_EQ(*seen.rbegin(), c.values - 1) << c.bound;
  }
  for (int i = 0; i < 100; ++i) EXPECT_GE(MakeRandomInt(INT_MIN), 0);
}

}  // namespace
