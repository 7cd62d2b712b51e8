// The earlier edition's amount, rate and date texts: one table per converter, and round trips
// over many random amounts.
#include <gtest/gtest.h>

#include <random>

#include "platform/codepage.h"
#include "util/as400.h"
#include "util/validators.h"

namespace {

struct ConversionCase {
  std::string in;
  std::string out;
};

// Takes every converter through one plain function-pointer type, so each must have the signature
// std::string(const std::string&). The name only labels failures.
void ExpectConversions(std::string (*convert)(const std::string&), const char* name,
                       const std::vector<ConversionCase>& cases) {
  for (const ConversionCase& c : cases) EXPECT_EQ(convert(c.in), c.out) << name << "(\"" << c.in << "\")";
}

// Runs the body on a GBK and on a Big5 system.
template <typename Body>
void InBothCodePages(Body body) {
  // Restored after both passes, because the body leaves Big5 set.
  const unsigned saved = platform::GetACP();
  for (unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    platform::SetACP(codePage);
    body(codePage);
  }
  platform::SetACP(saved);
}

TEST(As400Test, CurrencyToAs400) {
  // The output is 15 digits with two implied decimals, filled with zeros on the left. A negative
  // amount replaces its last digit with a letter: J for 1, } for 0, R for 9. Extra decimals are
  // cut. With 14 integer digits the two decimal zeros push the field to 16 bytes, and the first 15
  // are kept.
  ExpectConversions(CurrencyToAs400, "CurrencyToAs400",
                    {{"1234.5", "000000000123450"},
                     {"-1234.51", "00000000012345J"},
                     {"-1234.50", "00000000012345}"},
                     {"-0.09", "00000000000000R"},
                     {"0", "000000000000000"},
                     {"", "000000000000000"},
                     {"12.345", "000000000001234"},  // cut, not rounded
                     {"12.", "000000000001200"},
                     {"+5", "000000000000500"},  // a '+' that IsCurrency accepts is dropped
                     {"9999999999999.99", "999999999999999"},
                     {"12345678901234", "123456789012340"}});  // 14 integer digits keep the first 15 bytes
}

TEST(As400Test, As400ToCurrency) {
  // This is the reverse mapping. A short field is read as if zero-filled on the left, so 12345 is
  // 123.45. A negative zero keeps its minus sign.
  ExpectConversions(As400ToCurrency, "As400ToCurrency",
                    {{"00000000012345J", "-1234.51"},
                     {"000000000000000", "0.00"},
                     {"00000000000000}", "-0.00"},
                     {"00000000000000R", "-0.09"},
                     {"12345", "123.45"},
                     {"", "0.00"},
                     {"999999999999999", "9999999999999.99"},
                     {"00000000012345J999", "-1234.51"},  // bytes after the 15th are ignored
                     // A byte of 0x80 or above is below 'J' as a signed byte: no sign.
                     {"00000000012345\xC1", "1234.5\xC1"}});
  // The credit form reads fields of 13 or 15 bytes. A field of 5, 0 or 14 bytes gives a bare 0
  // with no decimals.
  ExpectConversions(As400ToCurrency_Credit, "As400ToCurrency_Credit",
                    {{"000000012345J", "-1234.51"},
                     {"000000012345}", "-1234.50"},
                     {"000000000000000", "0.00"},
                     {"00000000012345J", "-1234.51"},
                     {"12345", "0"},
                     {"", "0"},
                     {"00000001234567", "0"}});
}

TEST(As400Test, DisplayAmounts) {
  // The integer part is grouped in threes and the decimals are padded to two, with extra decimals
  // cut, so 1234.567 gives 1,234.56. Leading zeros are kept and grouped, so 0012 gives 0,012.00.
  ExpectConversions(CurrencyToStrF, "CurrencyToStrF",
                    {{"-1234567.8", "-1,234,567.80"},
                     {"", "0.00"},
                     {"+5", "5.00"},
                     {".5", "0.50"},
                     {"-.5", "-0.50"},
                     {"0012", "0,012.00"},
                     {"123", "123.00"},
                     {"123456", "123,456.00"},
                     {"1234.567", "1,234.56"},
                     {"1234567890123.45", "1,234,567,890,123.45"}});
  // Commas and leading zeros are dropped, but the decimals stay as written: 0.50 stays, 000 gives
  // 0, and .5 gives 0.5.
  ExpectConversions(StrFToCurrency, "StrFToCurrency",
                    {{"1,234.50", "1234.50"},
                     {"0.50", "0.50"},
                     {"000", "0"},
                     {"-0.5", "-0.5"},
                     {"", "0"},
                     {"0,001", "1"},
                     {".5", "0.5"}});
  // The amount is normalised to two decimals. Twenty nines saturate at the largest signed 64-bit
  // value, letters give 0.00, and empty text stays empty.
  ExpectConversions(StrToCurrency, "StrToCurrency",
                    {{"1,234.5", "1234.50"},
                     {"-0012", "-12.00"},
                     {"abc", "0.00"},
                     {".5", "0.50"},
                     {"", ""},
                     {"12.345", "12.34"},
                     {"99999999999999999999", "9223372036854775807.00"}});  // saturates at 64 bits
  ExpectConversions(As400ToStrF, "As400ToStrF",
                    {{"00000000012345J", "-1,234.51"}, {"000000000000000", "0.00"}});
  ExpectConversions(As400ToStrF_Credit, "As400ToStrF_Credit",
                    {{"000000012345J", "-1,234.51"}, {"1", "0.00"}});
  ExpectConversions(StrFToAs400, "StrFToAs400",
                    {{"1,234.50", "000000000123450"}, {"-1,234.51", "00000000012345J"}});
  // Gives the integer part of a field, with any sign letter ignored. A 2-byte field reads as 0.12,
  // so it gives 0.
  ExpectConversions(GetCurInteger, "GetCurInteger",
                    {{"000000000123451", "1234"}, {"", "0"}, {"00000000012345J", "1234"}, {"12", "0"}});
}

TEST(As400Test, Numbers) {
  // The value is divided by 100 whether or not a percent sign is present. Spaces and commas are
  // allowed, so 1,000% gives 10.
  EXPECT_DOUBLE_EQ(PercentToDouble(" 5.25% "), 0.0525);
  EXPECT_DOUBLE_EQ(PercentToDouble("5.25"), 0.0525);
  EXPECT_DOUBLE_EQ(PercentToDouble("1,000%"), 10);
  EXPECT_DOUBLE_EQ(PercentToDouble(""), 0);
  EXPECT_DOUBLE_EQ(StrFToDouble("-1,234.51"), -1234.51);

  struct NumberCase {
    double value;
    const char* text;
  };
  // Always two decimals with grouping. A tiny negative value keeps its minus sign, so -1e-7 gives
  // -0.00.
  const NumberCase numbers[] = {
      {1234.5, "1,234.50"},
      {-0.1, "-0.10"},
      {0, "0.00"},
      {0.1 + 0.2, "0.30"},
      {123456789012.345, "123,456,789,012.34"},
      {0.0001, "0.00"},
      // Values that the general form would write with an exponent come out in fixed notation.
      {5.551115123125783e-17, "0.00"},
      {-1e-7, "-0.00"},
      {1e15, "1,000,000,000,000,000.00"},
  };
  for (const NumberCase& c : numbers) EXPECT_EQ(DoubleToStrF(c.value), c.text) << c.value;
}

TEST(As400Test, Rates) {
  // The output is 11 digits: 4 integer and 7 decimal, filled with zeros on the left. 12345.1 keeps
  // only the integer digits 1234, followed by 1000000, and decimals past the seventh are cut.
  ExpectConversions(INRTToAs400, "INRTToAs400",
                    {{"5.31", "00053100000"},
                     {"12", "00120000000"},
                     {".25", "00002500000"},
                     {"12345.1", "12341000000"},
                     {"5.", "00050000000"},
                     {"", "00000000000"},
                     {"0.12345678", "00001234567"}});
  // true appends a percent sign, but empty text stays empty either way.
  EXPECT_EQ(FormatINRT("5.31", true), "5.31%");
  EXPECT_EQ(FormatINRT("5.31", false), "5.31");
  EXPECT_EQ(FormatINRT("", true), "");
}

TEST(As400Test, DatesInBothCodePages) {
  InBothCodePages([](unsigned codePage) {
    const bool big5 = codePage == platform::kCodePageBig5;
    auto local = [codePage](const char* text) { return platform::CodePageText(codePage, text); };
    // true writes the date with dashes. false writes it with the date words of the current code
    // page. Text that is not 8 bytes gives empty text.
    EXPECT_EQ(DisplayDate("20050315", true), "2005-03-15");
    EXPECT_EQ(DisplayDate("20050315", false), local("2005年03月15日"));
    EXPECT_EQ(DisplayDate("2005031", true), "");
    EXPECT_EQ(DisplayDate("", false), "");

    const std::string when = "20050315093000";
    // The first flag picks the compact date with a dash, and the second adds minutes and seconds
    // after the hour. With the first flag off, the third picks slashes over date words. The hour
    // word differs between the GBK and Big5 texts.
    EXPECT_EQ(DisplayDateTime(when, true, true, false), "20050315-09:30:00");
    EXPECT_EQ(DisplayDateTime(when, true, false, true), "20050315-09");
    EXPECT_EQ(DisplayDateTime(when, false, true, true), "2005/03/15 09:30:00");
    EXPECT_EQ(DisplayDateTime(when, false, false, true), "2005/03/15 09");
    EXPECT_EQ(DisplayDateTime(when, false, true, false),
              local(big5 ? "2005年03月15日09時30分00秒" : "2005年03月15日09时30分00秒"));
    EXPECT_EQ(DisplayDateTime(when, false, false, false),
              local(big5 ? "2005年03月15日09時" : "2005年03月15日09时"));
    // An 8-byte date gets a zero time, and bytes past the 14th are ignored.
    EXPECT_EQ(DisplayDateTime("20050315", false, true, true), "2005/03/15 00:00:00");
    EXPECT_EQ(DisplayDateTime("2005031509300099", true, true, false), "20050315-09:30:00");
  });
  // The Big5 year word is A6 7E.
  platform::SetACP(platform::kCodePageBig5);
  // Raw bytes check the date words without going through CodePageText.
  EXPECT_EQ(DisplayDate("20050315", false),
            "2005\xA6\x7E"
            "03\xA4\xEB"
            "15\xA4\xE9");
  platform::SetACP(platform::kCodePageGbk);
}

// Random amounts that IsCurrency accepts: sign, 1 to 13 integer digits (leading zeros
// included), and no point, a bare point or 1 to 2 decimals.
std::string RandomAmount(std::mt19937_64& random) {
  std::string amount;
  const int sign = static_cast<int>(random() % 3);
  if (sign == 1) amount += '-';
  if (sign == 2) amount += '+';
  const int integerDigits = 1 + static_cast<int>(random() % 13);
  // The first digit is 0 to 2, so even 13 digits stay below 3e12. Amounts then fit the 15-byte
  // field and stay within the 15 significant digits that the double check relies on.
  for (int i = 0; i < integerDigits; ++i) amount += static_cast<char>('0' + random() % (i == 0 ? 3 : 10));
  const int decimals = static_cast<int>(random() % 4) - 1;  // -1: no point
  // When decimals is 0 the point is still written, giving a bare point such as 12.
  if (decimals >= 0) amount += '.';
  for (int i = 0; i < decimals; ++i) amount += static_cast<char>('0' + random() % 10);
  return amount;
}

// The plain amount that the random amount stands for: sign only for '-', no leading zeros,
// exactly two decimals.
std::string Canonical(const std::string& amount) {
  std::string rest = amount;
  std::string sign;
  if (rest[0] == '-' || rest[0] == '+') {
    // A plus sign is dropped, but a minus is kept even for zero. -0 becomes -0.00, which matches
    // As400ToCurrency reading back a } field.
    if (rest[0] == '-') sign = "-";
    rest.erase(0, 1);
  }
  const size_t point = rest.find('.');
  std::string integer = rest.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : rest.substr(point + 1);
  // An all-zero integer makes find_first_not_of return npos, and erasing to npos clears the whole
  // string, so the next line puts back a single 0.
  integer.erase(0, integer.find_first_not_of('0'));
  if (integer.empty()) integer = "0";
  // Pads with zeros to two decimals. The random amounts never have more than two, so nothing is
  // cut.
  fraction.resize(2, '0');
  return sign + integer + "." + fraction;
}

TEST(As400Test, RoundTripsOfRandomAmounts) {
  // The fixed seed draws the same 20000 amounts on every run, so a failure repeats.
  std::mt19937_64 random(20240315);
  for (int i = 0; i < 20000; ++i) {
    const std::string amount = RandomAmount(random);
    // ASSERT stops at the first failing amount, and the streamed amount shows which one it was.
    ASSERT_TRUE(IsCurrency(amount)) << amount;
    const std::string canonical = Canonical(amount);
    const std::string as400 = CurrencyToAs400(amount);
    ASSERT_EQ(as400.size(), 15u) << amount;
    ASSERT_EQ(As400ToCurrency(as400), canonical) << amount;
    // Grouping with commas and reading back must give exactly the field made from the plain
    // amount.
    ASSERT_EQ(StrFToAs400(CurrencyToStrF(amount)), as400) << amount;
    ASSERT_EQ(As400ToStrF(as400), CurrencyToStrF(canonical)) << amount;
    // 15 significant digits at most: the double holds the amount exactly enough to write it back.
    ASSERT_EQ(DoubleToStrF(CurrencyToDouble(amount)), CurrencyToStrF(canonical)) << amount;
    // The display form must normalise back to the canonical amount, sign, leading zeros and
    // padding included.
    ASSERT_EQ(StrToCurrency(CurrencyToStrF(amount)), canonical) << amount;
  }
}

}  // namespace
