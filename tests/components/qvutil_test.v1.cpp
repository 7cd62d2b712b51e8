// The earlier edition's text types: 1 to 17, and its SWIFT check that takes any ASCII text.
#include <gtest/gtest.h>

#include <string>

#include "components/qvutil.h"

namespace {

using Qvutil::CheckTextType;

TEST(QvutilV1Test, TypesFrom18AreNone) {
  for (int type : {18, 19, 20}) {
    EXPECT_EQ(CheckTextType("\xB0\xA1", static_cast<TTextType>(type)), "");
    EXPECT_EQ(CheckTextType("-5", static_cast<TTextType>(type)), "");
    EXPECT_EQ(CheckTextType("0", static_cast<TTextType>(type)), "");
  }
}

TEST(QvutilV1Test, SwiftTakesAnyAsciiText) {
  for (const std::string text : {"PAY/REF:12 (A)", "ABC?", "A*B", "a\tb\x7F", ""}) {
    EXPECT_EQ(CheckTextType(text, ttSwift), "") << text;
  }
  EXPECT_EQ(CheckTextType("A\xB0\xA1", ttSwift), "ed16");
  EXPECT_EQ(CheckTextType("\x80", ttSwift), "ed16");
}

}  // namespace
