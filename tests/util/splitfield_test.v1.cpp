/*
 * Checks that GetSplit returns the zero-based n-th piece of a text cut at a separator. Past the
 * last piece, even at UINT32_MAX, it gives an empty string, and an empty separator gives the whole
 * text. A double-byte Big5 character whose trail byte equals the separator is not cut.
 */
#include "util/splitfield.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"

namespace {

TEST(GetSplitTest, PiecesCountFromZero) {
  struct Case {
    uint32_t n;
    std::string text;
    std::string separator;
    std::string piece;
  };
  const std::string big5 = platform::CodePageText(platform::kCodePageBig5, "功");  // A5 5C: no '|' inside
  const std::string bar = platform::CodePageText(platform::kCodePageBig5, "四");   // A5 7C: a "|" trail byte
  const Case cases[] = {
      {1, "a|b|c", "|", "b"},
      {0, "a|b|c", "|", "a"},
      {2, "a|b|c", "|", "c"},
      {3, "a|b|c", "|", ""},
      {0, "", "|", ""},
      {2, "a|b|", "|", ""},
      {1, "k=v ;x=y ;", " ;", "x=y"},
      {0, "abc", "", "abc"},
      {UINT32_MAX, "a|b", "|", ""},
      {1, bar + "|" + big5, "|", big5},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSplit(c.n, c.text, c.separator), c.piece) << c.n << " " << c.text;
}

}  // namespace
