#include "text/mbcs.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// The byte search finds what std::string_view::find finds, from every start, in every short text
// over the separators' bytes: patterns whose bytes repeat (";;", "\r\r\n"), a match at the very
// start or end, a start past the last possible match, a pattern longer than the text.
TEST(MbcsTest, FindBytesAgreesWithFind) {
  const std::string alphabet = "\r\n ;a";
  const std::string_view patterns[] = {";", " ;", "\r\n", ";;", "\r\r\n", "a ;a"};
  std::string text;
  for (size_t length = 0; length <= 6; ++length) {
    size_t count = 1;
    for (size_t i = 0; i < length; ++i) count *= alphabet.size();
    for (size_t n = 0; n < count; ++n) {
      text.clear();
      for (size_t i = 0, rest = n; i < length; ++i, rest /= alphabet.size()) text += alphabet[rest % alphabet.size()];
      for (std::string_view pattern : patterns) {
        for (size_t from = 0; from <= length + 1; ++from) {
          ASSERT_EQ(mbcs::FindBytes(text, pattern, from), std::string_view(text).find(pattern, from))
              << "text \"" << text << "\" pattern \"" << pattern << "\" from " << from;
        }
      }
    }
  }
}

// A text view that ends inside a larger buffer is searched only up to its own end.
TEST(MbcsTest, FindBytesStaysInsideTheView) {
  const std::string buffer = "ab ;cd ;";
  EXPECT_EQ(mbcs::FindBytes(std::string_view(buffer).substr(0, 7), " ;", 3), std::string_view::npos);
  EXPECT_EQ(mbcs::FindBytes(std::string_view(buffer).substr(0, 7), " ;", 0), 2u);
}

}  // namespace
