/*
 * Tests the line-break helpers. In the V1 edition, ConvertReturnToCode and ConvertReturnToDosRN
 * count each CR LF, lone CR and lone LF as one break. Otherwise ConvertReturnToCode gives CR and
 * CR LF one token and a lone LF another. linebreak::Escape turns only CR LF and lone LF into
 * tokens and leaves a lone CR as it is, and Unescape reverses it exactly.
 */
#include "util/linebreak.h"

#include <gtest/gtest.h>

namespace {

#if QV_EDITION_V1

TEST(ConvertReturnToCodeTest, EveryLineBreakBecomesTheOneToken) {
  // A CR pairs only with an LF that follows it, so "\n\r" is two breaks and "\r\n\r\n" is two, not
  // three.
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\rc\nd", "a#b#c#d"}, {"", ""},          {"plain", "plain"}, {"\n\r", "##"},
      {"\r\n\r\n", "##"},          {"end\r", "end#"},
  };
  for (const auto& [text, converted] : cases) EXPECT_EQ(ConvertReturnToCode(text, "#"), converted) << text;
  EXPECT_EQ(ConvertReturnToCode("a\r\nb\nc", "<+Rx7Ytsc/>"), "a<+Rx7Ytsc/>b<+Rx7Ytsc/>c");
}

TEST(ConvertReturnToDosRNTest, EveryLineBreakBecomesCrLf) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
      {"", ""},
      {"plain \xD6\xD0", "plain \xD6\xD0"},
      {"\n\r", "\r\n\r\n"},
      {"\r\r\n", "\r\n\r\n"},
      {"end\n", "end\r\n"},
  };
  for (const auto& [text, converted] : cases) EXPECT_EQ(ConvertReturnToDosRN(text), converted) << text;
}

#else

TEST(ConvertReturnToCodeTest, CrAndCrLfTakeTheCrTokenLoneLfTheLfToken) {
  const std::string cr = "<+Rx7Ytsc/>";
  const std::string lf = "<+Nx7Ytsc/>";
  // In "\r\r\n" the first CR is lone and the second pairs with the LF, giving two CR tokens and no
  // LF token.
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\rc\nd", "a" + cr + "b" + cr + "c" + lf + "d"},
      {"", ""},
      {"plain \xD6\xD0", "plain \xD6\xD0"},
      {"end\r", "end" + cr},
      {"\n\r", lf + cr},
      {"\r\r\n", cr + cr},
      {"\n\n", lf + lf},
  };
  for (const auto& [text, converted] : cases) EXPECT_EQ(ConvertReturnToCode(text, cr, lf), converted) << text;
}

#endif

TEST(LineBreakTokensTest, CrLfAndRemainingLfBecomeTokensAndComeBack) {
  const std::string cr = "<+Rx7Ytsc/>";
  const std::string lf = "<+Nx7Ytsc/>";
  const std::pair<std::string, std::string> cases[] = {
      {"a\r\nb\nc\rd", "a" + cr + "b" + lf + "c\rd"},
      {"", ""},
      {"\r\r\n\n", "\r" + cr + lf},
      {"\n\r", lf + "\r"},
      {"<+R<", "<+R<"},
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(linebreak::Escape(text), escaped) << text;
    EXPECT_EQ(linebreak::Unescape(escaped), text) << escaped;
  }
  // Only whole tokens are turned back; a broken one stays as it is.
  EXPECT_EQ(linebreak::Unescape("<+R<+Rx7Ytsc/>x7Ytsc/><+Nx7Ytsc/" + cr), "<+R\r\nx7Ytsc/><+Nx7Ytsc/\r\n");
}

TEST(LineBreakTokensTest, HoldsFindsLfAndOptionallyCr) {
  // Holds always looks for LF, and for CR only when the second argument is true. The 100-character
  // prefix shows the whole string is searched.
  EXPECT_FALSE(linebreak::Holds("", true));
  EXPECT_FALSE(linebreak::Holds("plain value", true));
  EXPECT_TRUE(linebreak::Holds(std::string(100, 'x') + "\n", false));
  EXPECT_FALSE(linebreak::Holds("lone\rCR", false));
  EXPECT_TRUE(linebreak::Holds("lone\rCR", true));
}

}  // namespace
