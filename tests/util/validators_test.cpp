// The checks that both editions hold.
#include "util/validators.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/big5text.h"

namespace {

using testsupport::Big5Text;

TEST(ValidatorsTest, Names) {
  EXPECT_TRUE(IsName("Li Ming_2.com"));
  EXPECT_TRUE(IsName("a-b+c=d"));
  EXPECT_TRUE(IsName(""));
  EXPECT_TRUE(IsName(platform::GbkText("李明")));
  for (char c : std::string("~`!@#$%^&*()|\\{}[]:;\"'<>,/?")) {
    EXPECT_FALSE(IsName(std::string("ab") + c)) << c;
  }
  // Big5 characters whose trail byte is a forbidden byte: 許 B3 5C ('\'), 才 A4 7E ('~'),
  // 州 A6 7B ('{').
  EXPECT_TRUE(IsName(Big5Text("許功才州")));
  EXPECT_FALSE(IsName(Big5Text("許") + "/"));
}

TEST(ValidatorsTest, DigitsAndLetters) {
  struct Case {
    const char* text;
    bool allDigit;
    bool alphanumeric;
  };
  const Case cases[] = {
      {"", true, true},       {"0123456789", true, true}, {"12a", false, true}, {"AZaz09", false, true},
      {"12 3", false, false}, {"1.5", false, false},      {"-1", false, false}, {"\xB2\xE2", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsAllDigit(c.text), c.allDigit) << '"' << c.text << '"';
    EXPECT_EQ(IsAlphanumeric(c.text), c.alphanumeric) << '"' << c.text << '"';
  }
}

TEST(ValidatorsTest, SimplePasswords) {
  struct Case {
    const char* text;
    bool simple;
  };
  const Case cases[] = {
      {"888888", true},
      {"123456", true},
      {"abcdef", true},
      {"654321", true},
      {"a", true},
      {"", true},
      {"123455", false},
      {"135791", false},
      {"aab", false},
      {"1234565", false},
      // Bytes step as signed values: 0x7F then 0x80 (127, -128) is no step of one.
      {"\x7E\x7F", true},
      {"\x7F\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSimplePasswd(c.text), c.simple) << '"' << c.text << '"';
}

}  // namespace
