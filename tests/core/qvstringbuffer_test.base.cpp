/*
 * Exercises QVStringBuffer from outside: a new buffer is empty, single-character appends keep
 * their order as it grows, the stream and += operators append texts with embedded NUL bytes whole,
 * and Clear, Release and Init leave a buffer that still takes new text.
 */
#include "core/qvstringbuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QVStringBufferTest, NewBufferIsEmpty) {
  QVStringBuffer buffer(20480, 10240);
  EXPECT_EQ(buffer.GetLength(), 0);
  EXPECT_EQ(buffer.ToString(), "");
}

TEST(QVStringBufferTest, GrowsAcrossBlocksAndKeepsOrder) {
  // The small constructor sizes make eight appends grow the buffer well past its starting size;
  // length and text are checked after each character.
  QVStringBuffer buffer(4, 3);
  const std::string text = "abcdefgh";
  for (size_t i = 0; i < text.size(); ++i) {
    buffer.Append(text[i]);
    EXPECT_EQ(buffer.GetLength(), static_cast<int32_t>(i + 1));
    EXPECT_EQ(buffer.ToString(), text.substr(0, i + 1));
  }
}

TEST(QVStringBufferTest, TextsWithNulBytesAreAppendedWhole) {
  QVStringBuffer buffer(3, 2);
  const std::string withNul("a\0b\0", 4);
  buffer << withNul << "cd";
  buffer += withNul;
  // 4 + 2 + 4 bytes make 10: the NULs count in the length and do not end the text.
  EXPECT_EQ(buffer.GetLength(), 10);
  EXPECT_EQ(buffer.ToString(), withNul + "cd" + withNul);
}

TEST(QVStringBufferTest, ClearAndReleaseThenInit) {
  QVStringBuffer buffer(4, 3);
  for (int i = 0; i < 100; ++i) buffer << "xyz";
  buffer.Clear();
  EXPECT_EQ(buffer.GetLength(), 0);
  buffer << "abcde";
  EXPECT_EQ(buffer.ToString(), "abcde");
  buffer.Release();
  buffer.Init(1, 1);
  buffer << "fg";
  EXPECT_EQ(buffer.ToString(), "fg");
}

}  // namespace
