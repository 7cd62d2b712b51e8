// Operators of TStringBuffer that only the earlier edition holds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/stringbuffer.h"

namespace {

TEST(TStringBufferV1Test, NumbersAppendAsIntegers) {
  struct Case {
    double value;
    const char* text;
  };
  // A double is cut toward zero and kept as a 32-bit integer, so -0.5 writes '0', 2^32+5 writes
  // '5' and 2^31 writes INT32_MIN. NaN, infinity and 1e300 write '0'.
  const Case cases[] = {
      {12.75, "12"},
      {-0.5, "0"},
      {-3.9, "-3"},
      {4294967296.0 + 5, "5"},
      {2147483648.0, "-2147483648"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
      {1e300, "0"},
  };
  for (const Case& c : cases) {
    TStringBuffer buffer(4, 4);
    buffer << c.value;
    EXPECT_EQ(buffer.ToString(), c.text) << c.value;
  }
  TStringBuffer buffer(4, 4);
  buffer << -15L << 'x' << 7L;
  EXPECT_EQ(buffer.ToString(), "-15x7");
}

TEST(TStringBufferV1Test, AppendingABuffer) {
  TStringBuffer a(4, 3);
  TStringBuffer b(2, 2);
  a << std::string("abcde");
  b << std::string("xy");
  b << a;
  EXPECT_EQ(b.ToString(), "xyabcde");
  EXPECT_EQ(a.ToString(), "abcde");
  // Appending a buffer to itself doubles its text.
  a << a;
  EXPECT_EQ(a.ToString(), "abcdeabcde");
  char c = 'z';
  a += c;
  EXPECT_EQ(a.GetLength(), 11);
}

}  // namespace
