/*
 * Checks that FillRandom fills a 1 MiB buffer with every byte value close to evenly, that separate
 * 16-byte draws all differ, and that an empty request succeeds.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

namespace {

// Large requests are filled whole; separate draws differ.
TEST(RandomTest, FillsTheWholeBuffer) {
  std::string block(1 << 20, '\0');
  ASSERT_TRUE(platform::FillRandom(block.data(), block.size()));
  std::array<size_t, 256> counts{};
  for (char c : block) ++counts[static_cast<unsigned char>(c)];
  for (size_t count : counts) EXPECT_GT(count, 3000u);  // 4096 expected for each byte value

  std::set<std::string> draws;
  for (int i = 0; i < 8; ++i) {
    std::string draw(16, '\0');
    ASSERT_TRUE(platform::FillRandom(draw.data(), draw.size()));
    draws.insert(draw);
  }
  EXPECT_EQ(draws.size(), 8u);
  // A null pointer with zero length still reports success.
  EXPECT_TRUE(platform::FillRandom(nullptr, 0));
}

}  // namespace
