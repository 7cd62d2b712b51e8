#include "text/textbuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pieces of every short length (each copied its own way) and some long ones, appended to a
// builder whose reserve is too small, exact or larger, give the same text as std::string.
TEST(TextBuilderTest, AppendsMatchString) {
  std::vector<std::string> pieces;
  for (size_t length = 0; length <= 40; ++length) {
    std::string piece;
    for (size_t i = 0; i < length; ++i) piece += static_cast<char>('a' + (length + i) % 26);
    pieces.push_back(piece);
  }
  pieces.push_back(std::string(20000, 'L'));
  pieces.push_back(std::string("nul\0byte", 8));
  std::string expected;
  for (int round = 0; round < 50; ++round) {
    for (const std::string& piece : pieces) expected += piece;
    expected += '\n';
  }
  for (size_t reserve : {size_t{0}, size_t{100}, expected.size(), 3 * expected.size()}) {
    textbuild::TextBuilder out(reserve);
    for (int round = 0; round < 50; ++round) {
      for (const std::string& piece : pieces) out += piece;
      out += '\n';
    }
    EXPECT_EQ(out.Finish(), expected) << "reserve " << reserve;
  }
  EXPECT_EQ(textbuild::TextBuilder(10).Finish(), "");
}

}  // namespace
