// The text types that only QVBase knows, and its SWIFT character set.
#include <gtest/gtest.h>

#include <string>

#include "components/qvutil.h"
#include "platform/codepage.h"

namespace {

using Qvutil::CheckTextType;

// ttCurrencyGtZero rejects zero and negatives with ed22, and text with no number, such as "abc",
// counts as zero. More than two decimals gives ed12, and thousands separators are accepted.
// ttCurrencyNoNegative accepts "0" but rejects "-0".
TEST(QvutilBaseTest, SignedAmountTypes) {
  struct Case {
    std::string text;
    TTextType type;
    std::string key;
  };
  const Case cases[] = {
      {"0", ttCurrencyGtZero, "ed22"},         {"0.00", ttCurrencyGtZero, "ed22"},
      {"abc", ttCurrencyGtZero, "ed22"},  // normalises to "0"
      {"-5", ttCurrencyGtZero, "ed22"},        {"0.01", ttCurrencyGtZero, ""},
      {"1,234.5", ttCurrencyGtZero, ""},       {"1.234", ttCurrencyGtZero, "ed12"},
      {"-5", ttCurrencyNoNegative, "ed22"},    {"-0", ttCurrencyNoNegative, "ed22"},
      {"5", ttCurrencyNoNegative, ""},         {"0", ttCurrencyNoNegative, ""},
      {"1.234", ttCurrencyNoNegative, "ed12"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckTextType(c.text, c.type), c.key) << "'" << c.text << "' as type " << c.type;
  }
}

// ttNoChinese passes plain ASCII and the empty string. It rejects a full GBK character and also a
// lone 0x80 byte. ttSwift rejects each listed text, including lowercase letters, a tab, a quote
// and a high byte, with ed16.
TEST(QvutilBaseTest, NoChineseAndSwift) {
  const std::string gbk = platform::GbkText("行");
  EXPECT_EQ(CheckTextType("abc 123 ~!", ttNoChinese), "");
  EXPECT_EQ(CheckTextType("", ttNoChinese), "");
  EXPECT_EQ(CheckTextType("a" + gbk, ttNoChinese), "ed20");
  EXPECT_EQ(CheckTextType("\x80", ttNoChinese), "ed20");
  for (const std::string text : {"ABC?", "A*B", "a_b", "a\tb", "a\"b", "\xC0"}) {
    EXPECT_EQ(CheckTextType(text, ttSwift), "ed16") << text;
  }
}

}  // namespace
