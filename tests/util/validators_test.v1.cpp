// The checks that only the earlier edition holds, one table per family.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "tests/support/big5text.h"
#include "util/validators.h"

namespace {

using testsupport::Big5Text;

// One input to a check and the answer that check must give.
struct CheckCase {
  std::string text;
  bool valid;
};

// Runs one check over its whole table. Each failure names the check and the input, since every
// table shares this loop.
void ExpectChecks(bool (*check)(const std::string&), const char* name, const std::vector<CheckCase>& cases) {
  for (const CheckCase& c : cases) EXPECT_EQ(check(c.text), c.valid) << name << "(\"" << c.text << "\")";
}

TEST(ValidatorsV1Test, CharacterClasses) {
  // IsCertNo accepts letters, digits, parentheses and hyphens and passes the empty string. A
  // space, underscore, dot or GBK byte fails.
  ExpectChecks(IsCertNo, "IsCertNo",
               {{"", true},
                {"AB(12)-3x", true},
                {"A 1", false},
                {"A_1", false},
                {"A.1", false},
                {platform::GbkText("证"), false}});
  // IsAllChar accepts the printable ASCII bytes from '!' to '~' only, so space, tab, DEL 0x7F and
  // double-byte characters fail.
  ExpectChecks(IsAllChar, "IsAllChar",
               {{"", true},
                {"!~aZ09{}", true},
                {"a b", false},
                {"a\tb", false},
                {"\x7F", false},
                {platform::GbkText("字"), false}});
}

TEST(ValidatorsV1Test, DatesAndTimes) {
  // IsDate needs exactly eight digits read as YYYYMMDD naming a real calendar day, with years 0001
  // to 9999. A sign or space in place of a digit fails even at the right length.
  ExpectChecks(IsDate, "IsDate",
               {{"20000229", true},
                {"19000229", false},
                {"20040431", false},
                {"2004041", false},
                {"200404011", false},
                {"", false},
                {"00010101", true},
                {"99991231", true},
                {"00000101", false},
                {"20041301", false},
                {"20040100", false},
                {"2004-4-1", false},
                {"+2040101", false},
                {" 2040101", false}});
  // IsTime needs exactly six digits HHMMSS with hour 0 to 23 and minute and second 0 to 59.
  ExpectChecks(IsTime, "IsTime",
               {{"235959", true},
                {"000000", true},
                {"240000", false},
                {"236000", false},
                {"235960", false},
                {"23595", false},
                {"", false},
                {"23:59:", false}});
  struct DateCase {
    int year, month, day;
    bool valid;
  };
  // IsDateA takes years 1 to 9999 as numbers and applies the leap-year rule. So 2000-02-29 passes
  // but 1900-02-29 fails, and a negative year fails even when divisible by four.
  const DateCase dates[] = {
      {0, 1, 1, false},    {1, 1, 1, true},      {9999, 12, 31, true}, {10000, 1, 1, false},
      {2024, 2, 29, true}, {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
      {2024, 4, 30, true}, {2024, 4, 31, false}, {2024, 12, 31, true}, {2024, 13, 1, false},
      {2024, 0, 1, false}, {2024, 1, 0, false},  {-4, 2, 29, false},   {2024, 1, 32, false},
  };
  for (const DateCase& d : dates) {
    EXPECT_EQ(IsDateA(d.year, d.month, d.day), d.valid) << d.year << '-' << d.month << '-' << d.day;
  }
}

TEST(ValidatorsV1Test, Amounts) {
  // IsCurrency accepts an optional sign, 1 to 13 integer digits and an optional point with at most
  // two decimals. "12." passes with no decimals, but ".5" fails for lack of an integer digit.
  ExpectChecks(IsCurrency, "IsCurrency",
               {{"12", true},
                {"-12.5", true},
                {"+0.05", true},
                {"12.", true},
                {"1234567890123", true},
                {"1234567890123.45", true},
                {".5", false},
                {"-", false},
                {"", false},
                {"12.345", false},
                {"1,234", false},
                {"1.2.3", false},
                {"12345678901234", false},
                {"+-1", false},
                {" 1", false},
                {"1e5", false},
                {"0x1A", false}});
}

TEST(ValidatorsV1Test, PhonesAndMail) {
  // IsMobil needs exactly 11 digits, and the digits matter: "139..." passes where "159..." fails.
  ExpectChecks(IsMobil, "IsMobil",
               {{"13912345678", true},
                {"15912345678", false},
                {"1391234567", false},
                {"139123456789", false},
                {"1391234567a", false},
                {"", false}});
  // IsTelphone accepts 6 to 22 characters of digits, parentheses, spaces and hyphens; a '+' fails.
  ExpectChecks(IsTelphone, "IsTelphone",
               {{"123456", true},
                {"(010) 8888-1234", true},
                {"12345", false},
                {std::string(22, '1'), true},
                {std::string(23, '1'), false},
                {"010+88881234", false},
                {"", false}});
  // IsEmail needs an at sign that is not the last byte, even as the first byte or with a second at
  // sign after it. The limit lies between 35 bytes, which pass, and 36, which fail.
  ExpectChecks(IsEmail, "IsEmail",
               {{"a@b", true},
                {"ab@", false},
                {"@ab", true},
                {"a@b@", true},
                {"ab", false},
                {"", false},
                {std::string(33, 'a') + "@b", true},
                {std::string(34, 'a') + "@b", false},
                // Big5 一 is A4 40: its trail byte is no at sign.
                {Big5Text("一") + "x", false},
                {Big5Text("一") + "@x", true}});
}

TEST(ValidatorsV1Test, AccountsAndLengths) {
  // Both account checks must agree on one table: 2 to 35 characters of digits, letters, hyphens
  // and parentheses.
  for (auto check : {IsAccount, IsValidAccountNo}) {
    ExpectChecks(check, "IsAccount",
                 {{"12", true},
                  {"1", false},
                  {"", false},
                  {"6222-0200(1)AB", true},
                  {std::string(35, '9'), true},
                  {std::string(36, '9'), false},
                  {"12 34", false},
                  {"12_34", false},
                  {platform::GbkText("账号"), false}});
  }
  // CheckLength compares the byte length with an inclusive range: "abc" fits 1 to 3 but not 1 to 2
  // or 4 to 8.
  EXPECT_TRUE(CheckLength("abc", 1, 3));
  EXPECT_FALSE(CheckLength("abc", 4, 8));
  EXPECT_FALSE(CheckLength("abc", 1, 2));
  EXPECT_TRUE(CheckLength("", -5, 0));
  // A maximum below the minimum fails even when the minimum alone fits.
  EXPECT_FALSE(CheckLength("abc", 3, -1));
  EXPECT_TRUE(CheckLength(platform::GbkText("中文"), 4, 4));  // bytes, not characters
}

TEST(ValidatorsV1Test, ProvincesAndCitiesInBothCodePages) {
  // A province text passes when it ends in 省, 市 or 自治区, in GBK or Big5, and that ending occurs
  // nowhere earlier. So 市中市 and a doubled 省 fail, as does 省会, which does not end with it.
  const std::vector<CheckCase> provinces = {
      {platform::GbkText("广东省"), true},
      {platform::GbkText("北京市"), true},
      {platform::GbkText("省"), true},
      {platform::GbkText("内蒙古自治区"), true},
      {"a", false},
      {"", false},
      {platform::GbkText("市中市"), false},
      {platform::GbkText("广东"), false},
      {platform::GbkText("省会"), false},
      {Big5Text("臺灣省"), true},
      {Big5Text("臺北市"), true},
      {Big5Text("廣西壯族自治區"), true},
      {platform::GbkText("黑龙江省牡丹江省"), false},
  };
  // City texts end in 市, 州, 地区, 林区, 盟, 口岸 or 县 and may not be province texts. The two 自治州 rows put
  // the length limit at 20 bytes.
  const std::vector<CheckCase> cities = {
      {platform::GbkText("深圳市"), true},
      {platform::GbkText("延边朝鲜族自治州"), true},
      {platform::GbkText("大兴安岭地区"), true},
      {platform::GbkText("神农架林区"), true},
      {platform::GbkText("锡林郭勒盟"), true},
      {platform::GbkText("二连浩特口岸"), true},
      {platform::GbkText("宝安县"), true},
      {platform::GbkText("广东省"), false},
      {platform::GbkText("州"), true},
      {Big5Text("新竹縣"), true},
      {Big5Text("臺中市"), true},
      {Big5Text("大興安嶺地區"), true},
      // 20 bytes ending with 州 pass; 22 bytes are too long.
      {platform::GbkText("黔南布依族苗族自治州"), true},
      {platform::GbkText("新黔南布依族苗族自治州"), false},
      // 资 ends in CA and 新 starts with D0: the bytes of 市 (CA D0) straddle them, which is no
      // earlier 市, so the text ends with its only 市.
      {platform::GbkText("资新市"), true},
  };
  // Both tables run under each ANSI code page. GBK and Big5 texts must be recognized whatever the
  // current page is, and the saved page is put back after each round.
  for (unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    const unsigned saved = platform::GetACP();
    platform::SetACP(codePage);
    ExpectChecks(IsProvince, "IsProvince", provinces);
    ExpectChecks(IsCity, "IsCity", cities);
    platform::SetACP(saved);
  }
}

}  // namespace
