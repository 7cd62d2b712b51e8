// Reading amount texts as numbers, in both editions: decimal only, whatever the locale.
#include "util/as400.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CurrencyToDoubleTest, ReadsADecimalPrefix) {
  struct Case {
    const char* text;
    double value;
  };
  // Only the longest decimal prefix counts. Leading whitespace is skipped, 1.2.3 stops at the
  // second point, and 1e or 1e+ give 1, because an exponent without digits is not part of the
  // number.
  const Case cases[] = {
      {"1234.5", 1234.5},
      {" \t\n-12.5e2xyz", -1250},
      {"+.5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1,234", 1},
      {"1e", 1},
      {"1e+", 1},
      {"2E-2", 0.02},
      {"00000.000001e6", 1},
      {"", 0},
      {"abc", 0},
      {".", 0},
      {"-", 0},
      {"+-1", 0},
      {"e5", 0},
      {"1e-400", 0},
      // Neither hexadecimal numbers nor infinities nor NaN are read.
      {"0x1A", 0},
      {"inf", 0},
      {"-INFINITY", 0},
      {"nan", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CurrencyToDouble(c.text), c.value) << '"' << c.text << '"';
  // Overflow gives HUGE_VAL with the number's sign, even for an exponent too long for any integer
  // type.
  EXPECT_EQ(CurrencyToDouble("1e400"), HUGE_VAL);
  EXPECT_EQ(CurrencyToDouble("-1e999999999999999999999"), -HUGE_VAL);
  EXPECT_EQ(CurrencyToDouble("0.0000000000000000000000000000000000000000000000000000001e-300"), 0.0);
  EXPECT_EQ(CurrencyToDouble(std::string(400, '9') + "e-50"), HUGE_VAL);
  // The 400 zeros after the point lower the exponent: this is 1e-401 times 1e405, which is 1e4, so
  // long mantissas are not cut to a fixed number of digits.
  EXPECT_DOUBLE_EQ(CurrencyToDouble("0." + std::string(400, '0') + "1e405"), 1e4);
}

}  // namespace
