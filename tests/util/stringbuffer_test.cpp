/*
 * Checks TStringBuffer, which collects appended characters and strings, reports their byte count
 * through GetLength and returns them joined through ToString. The tests cover small constructor
 * sizes where appends cross boundaries, embedded NUL bytes, Clear, Release followed by Init, zero
 * and negative sizes, and a long run compared against std::string.
 */
#include "util/stringbuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(TStringBufferTest, NewBufferIsEmpty) {
  TStringBuffer buffer(5120, 3072);
  EXPECT_EQ(buffer.GetLength(), 0);
  EXPECT_EQ(buffer.ToString(), "");
}

TEST(TStringBufferTest, BlockBoundaries) {
  TStringBuffer buffer(4, 3);
  const std::string text = "abcdefgh";
  const int32_t expectedLength[] = {1, 2, 3, 4, 5, 6, 7, 8};
  for (size_t i = 0; i < text.size(); ++i) {
    buffer.Append(text[i]);
    EXPECT_EQ(buffer.GetLength(), expectedLength[i]);
    EXPECT_EQ(buffer.ToString(), text.substr(0, i + 1));
  }
}

TEST(TStringBufferTest, StringAppendsCrossBlocksAndKeepNul) {
  TStringBuffer buffer(3, 2);
  // The string built with an explicit length keeps its NUL byte, and the length of 11 counts it;
  // an empty append changes nothing.
  buffer << std::string("a\0b", 3) << 'c';
  buffer += std::string("defghij");
  EXPECT_EQ(buffer.GetLength(), 11);
  EXPECT_EQ(buffer.ToString(), std::string("a\0bcdefghij", 11));
  buffer.Append(std::string());
  EXPECT_EQ(buffer.GetLength(), 11);
}

TEST(TStringBufferTest, ClearKeepsSizesAndEmpties) {
  TStringBuffer buffer(4, 3);
  for (int i = 0; i < 100; ++i) buffer << 'x';
  buffer.Clear();
  EXPECT_EQ(buffer.GetLength(), 0);
  buffer << "abcde";
  EXPECT_EQ(buffer.ToString(), "abcde");
}

TEST(TStringBufferTest, ReleaseThenInitOrDestroyIsSafe) {
  TStringBuffer buffer(4, 3);
  buffer << "abcdefg";
  buffer.Release();
  EXPECT_EQ(buffer.GetLength(), 0);
  EXPECT_EQ(buffer.ToString(), "");
  // After Release, Init with new sizes makes the buffer usable again.
  buffer.Init(2, 2);
  buffer << "xyz";
  EXPECT_EQ(buffer.ToString(), "xyz");
  buffer.Release();
}

TEST(TStringBufferTest, NonPositiveSizesStillWork) {
  TStringBuffer buffer(0, -5);
  // Zero and negative sizes must not stop appends from working.
  buffer << "hello";
  EXPECT_EQ(buffer.ToString(), "hello");
}

TEST(TStringBufferTest, LongTextMatchesString) {
  TStringBuffer buffer(20, 10);
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    // Pieces of 0 to 12 bytes, empty ones included, are appended 10000 times.
    std::string piece(static_cast<size_t>(i % 13), static_cast<char>('a' + i % 26));
    buffer << piece;
    expected += piece;
  }
  EXPECT_EQ(buffer.GetLength(), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(buffer.ToString(), expected);
}

}  // namespace
