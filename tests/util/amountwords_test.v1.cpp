// Amounts, numbers, dates and month counts in words, each Chinese case in GBK and in Big5.
#include <gtest/gtest.h>

#include <climits>

#include "platform/codepage.h"
#include "util/amountwords.h"

namespace {

// A Chinese text in both forms: Simplified (GBK) and Traditional (Big5).
struct Words {
  // Used on the GBK pass. Both members are equal where the two forms write the same characters, as
  // for 伍 or 整.
  const char* simplified;
  const char* traditional;
};

// Runs the body on a GBK and on a Big5 system; local() gives the expected bytes of a Words.
template <typename Body>
void InBothCodePagesWithWords(Body body) {
  // The functions under test read the current code page, and the loop ends on Big5, so restoring
  // is what keeps later tests from running under Big5.
  const unsigned saved = platform::GetACP();
  for (unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    platform::SetACP(codePage);
    const bool big5 = codePage == platform::kCodePageBig5;
    // The closure captures this pass's code page by value, so every expectation in the body
    // compares against the form of the pass it runs in, GBK first.
    body([codePage, big5](const Words& words) {
      return platform::CodePageText(codePage, big5 ? words.traditional : words.simplified);
    });
  }
  // Reached even when expectations fail, because the bodies only use EXPECT, which records a
  // failure without leaving the function.
  platform::SetACP(saved);
}

TEST(AmountWordsTest, CapitalAmounts) {
  struct Case {
    const char* amount;
    const char* code;
    Words words;
  };
  // Negative amounts come out with no sign word, so -12.00 gives 壹拾贰元整. A zero integer part starts
  // at the first nonzero unit, so 0.05 gives 伍分. The code column changes the unit words and the
  // decimals, as the expected texts show: with 43, 88 or 99 the decimals are one two-digit unit,
  // and with 65 they are dropped, so 0.50 gives 零元整.
  const Case cases[] = {
      {"1005.30", "10", {"壹仟零伍元叁角", "壹仟零伍元參角"}},
      {"1005.00", "10", {"壹仟零伍元整", "壹仟零伍元整"}},
      {"0.05", "10", {"伍分", "伍分"}},
      {"1.05", "10", {"壹元零伍分", "壹元零伍分"}},
      {"10.05", "10", {"壹拾元零伍分", "壹拾元零伍分"}},
      {"0", "10", {"零元整", "零元整"}},
      {"-12.00", "10", {"壹拾贰元整", "壹拾貳元整"}},
      {"-0.00", "10", {"零元整", "零元整"}},  // the words for zero
      {"300100", "10", {"叁拾万零壹佰元整", "參拾萬零壹佰元整"}},
      {"301000", "10", {"叁拾万零壹仟元整", "參拾萬零壹仟元整"}},
      {"1050000", "10", {"壹佰零伍万元整", "壹佰零伍萬元整"}},
      {"100001000", "10", {"壹亿零壹仟元整", "壹億零壹仟元整"}},  // 零 for the empty 万 group
      {"1010000000", "10", {"壹拾亿零壹仟万元整", "壹拾億零壹仟萬元整"}},
      {"1000000000000", "10", {"壹万亿元整", "壹萬億元整"}},
      {"12.35", "43", {"壹拾贰镑叁拾伍便士", "壹拾貳鎊參拾伍便士"}},
      {"12.30", "43", {"壹拾贰镑叁拾便士", "壹拾貳鎊參拾便士"}},
      {"12.05", "43", {"壹拾贰镑零伍便士", "壹拾貳鎊零伍便士"}},
      {"123.45", "65", {"壹佰贰拾叁元整", "壹佰貳拾參元整"}},
      {"5", "35", {"伍欧元整", "伍歐元整"}},
      {"7.50", "88", {"柒克郎伍拾欧尔", "柒克郎伍拾歐爾"}},
      {"7.50", "99", {"柒元伍拾分", "柒元伍拾分"}},
      // Beyond the worked examples.
      {"0.50", "65", {"零元整", "零元整"}},
      {"+5", "", {"伍元整", "伍元整"}},
      {"0.10", "10", {"壹角", "壹角"}},
      {"0.5", "87", {"伍拾分", "伍拾分"}},
      {"10", "87", {"壹拾法郎整", "壹拾法郎整"}},
      {"7.05", "85", {"柒克郎零伍欧尔", "柒克郎零伍歐爾"}},
      {"100000100", "10", {"壹亿零壹佰元整", "壹億零壹佰元整"}},
      {"1000000001000", "10", {"壹万亿零壹仟元整", "壹萬億零壹仟元整"}},
      {"1000100000", "10", {"壹拾亿零壹拾万元整", "壹拾億零壹拾萬元整"}},
      {"9999999999999.99",
       "10",
       {"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分",
        "玖萬玖仟玖佰玖拾玖億玖仟玖佰玖拾玖萬玖仟玖佰玖拾玖元玖角玖分"}},
  };
  // The auto parameter lets one lambda take the closure type that InBothCodePagesWithWords builds.
  InBothCodePagesWithWords([&](auto local) {
    for (const Case& c : cases) {
      EXPECT_EQ(StrToUpcase(c.amount, c.code), local(c.words)) << c.amount << " / " << c.code;
    }
    // AS/400 fields of other lengths are zero-filled on the left; bytes after the 15th are ignored.
    EXPECT_EQ(As400ToUpcase("12345", "10"), local({"壹佰贰拾叁元肆角伍分", "壹佰貳拾參元肆角伍分"}));
    // Only the first 15 bytes are read, so J99 loses its 99. The J in the last place stands for
    // the digit 1 with a minus sign, yet the words carry no sign, giving 1234.51 as 壹仟贰佰叁拾肆元伍角壹分.
    EXPECT_EQ(As400ToUpcase("00000000012345J99", "10"),
              local({"壹仟贰佰叁拾肆元伍角壹分", "壹仟貳佰參拾肆元伍角壹分"}));
    // An empty field is all zeros once it has been filled on the left, so it reads as zero.
    EXPECT_EQ(As400ToUpcase("", "10"), local({"零元整", "零元整"}));
    // The characters are read by position: a stray point among the integer digits counts as 0
    // and moves no digit (the decimals stay 4 and 5).
    EXPECT_EQ(As400ToUpcase("00000000012.345", "10"),
              local({"壹仟贰佰零叁元肆角伍分", "壹仟貳佰零參元肆角伍分"}));
  });
  // Checks raw Big5 bytes directly, so this result does not rest only on CodePageText agreeing
  // with itself.
  platform::SetACP(platform::kCodePageBig5);
  EXPECT_EQ(StrToUpcase("1005.30", "10"), "\xB3\xFC\xA5\x61\xB9\x73\xA5\xEE\xA4\xB8\xB0\xD1\xA8\xA4");
  platform::SetACP(platform::kCodePageGbk);
}

TEST(AmountWordsTest, PlainNumbers) {
  struct Case {
    int n;
    Words words;
  };
  // Tens always carry a leading 一, so 12 gives 一十二 and 100000 gives 一十万. Every negative number,
  // INT_MIN included, gives empty text.
  const Case cases[] = {
      {0, {"零", "零"}},
      {20, {"二十", "二十"}},
      {1001, {"一千零一", "一千零一"}},
      {2147483647, {"二十一亿四千七百四十八万三千六百四十七", "二十一億四千七百四十八萬三千六百四十七"}},
      {12, {"一十二", "一十二"}},
      {105, {"一百零五", "一百零五"}},
      {100000, {"一十万", "一十萬"}},
      {1000000000, {"一十亿", "一十億"}},
      {1010, {"一千零一十", "一千零一十"}},
      {100001000, {"一亿零一千", "一億零一千"}},
      {-1, {"", ""}},
      {INT_MIN, {"", ""}},
  };
  InBothCodePagesWithWords([&](auto local) {
    for (const Case& c : cases) EXPECT_EQ(IntToUpcase(c.n), local(c.words)) << c.n;
  });
}

TEST(AmountWordsTest, DigitsDatesAndMonths) {
  InBothCodePagesWithWords([](auto local) {
    // true picks the capital digit forms and false the plain ones. A byte that is not a digit
    // gives empty text.
    EXPECT_EQ(Change_to_Ucase('7', true), local({"柒", "柒"}));
    EXPECT_EQ(Change_to_Ucase('7', false), local({"七", "七"}));
    EXPECT_EQ(Change_to_Ucase('2', true), local({"贰", "貳"}));
    EXPECT_EQ(Change_to_Ucase('0', false), local({"零", "零"}));
    EXPECT_EQ(Change_to_Ucase('x', true), "");

    struct DateCase {
      const char* date;
      Words words;
    };
    // The year is spelled digit by digit, with 零 for 0. Month and day drop the leading 壹 of ten:
    // 15 gives 拾伍, 10 gives 拾, 20 gives 贰拾, and the leading zero of 05 is dropped, giving 伍.
    const DateCase dates[] = {
        {"20050315", {"贰零零伍年叁月拾伍日", "貳零零伍年參月拾伍日"}},
        {"20041231", {"贰零零肆年拾贰月叁拾壹日", "貳零零肆年拾貳月參拾壹日"}},
        {"20041010", {"贰零零肆年拾月拾日", "貳零零肆年拾月拾日"}},
        {"20040120", {"贰零零肆年壹月贰拾日", "貳零零肆年壹月貳拾日"}},
        {"20040105", {"贰零零肆年壹月伍日", "貳零零肆年壹月伍日"}},
    };
    for (const DateCase& d : dates) EXPECT_EQ(DateToUpcase(d.date), local(d.words)) << d.date;
    // Month 13, February 30, a short text, empty text and letters all come back unchanged rather
    // than empty.
    for (const char* invalid : {"20051301", "20050230", "2005", "", "abcdefgh"}) {
      EXPECT_EQ(DateToUpcase(invalid), invalid);
    }

    // The count is split into years and months, so 15 gives 1 year, 零 and 3 months. A whole number
    // of years drops the months part, a count under 12 shows only months, and 0 gives empty text.
    EXPECT_EQ(Months2MHNO(15), local({"1年零3个月", "1年零3個月"}));
    EXPECT_EQ(Months2MHNO(12), local({"1年", "1年"}));
    EXPECT_EQ(Months2MHNO(5), local({"5个月", "5個月"}));
    EXPECT_EQ(Months2MHNO(24), local({"2年", "2年"}));
    EXPECT_EQ(Months2MHNO(0), "");
  });
}

TEST(AmountWordsTest, EnglishChequeWords) {
  struct Case {
    const char* amount;
    const char* words;
  };
  // No code-page pass is needed because the words are ASCII. Zero, commas, letters and 14 integer
  // digits all give empty text, and a sign is dropped. Cents appear as n/100: 12.5 is padded to
  // 50/100, and 0.05 has no whole part, so it gives only 5/100.
  const Case cases[] = {
      {"1234.56", "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 ONLY"},
      {"100", "ONE HUNDRED ONLY"},
      {"1000100", "ONE MILLION ONE HUNDRED ONLY"},
      {"0.05", "5/100 ONLY"},
      {"12.5", "TWELVE AND 50/100 ONLY"},
      {"0", ""},
      {"0.00", ""},
      {"1,000", ""},
      {"abc", ""},
      {"", ""},
      {"+5", "FIVE ONLY"},
      {"-5", "FIVE ONLY"},
      {"15", "FIFTEEN ONLY"},
      {"21", "TWENTY ONE ONLY"},
      {"10.", "TEN ONLY"},
      {"1000000", "ONE MILLION ONLY"},
      {"0012", "TWELVE ONLY"},
      {"1234567890123.99",
       "ONE TRILLION TWO HUNDRED THIRTY FOUR BILLION FIVE HUNDRED SIXTY SEVEN MILLION EIGHT HUNDRED NINETY "
       "THOUSAND ONE HUNDRED TWENTY THREE AND 99/100 ONLY"},
      {"12345678901234", ""},  // 14 integer digits: no amount
  };
  for (const Case& c : cases) EXPECT_EQ(StrToEngUpcase(c.amount), c.words) << '"' << c.amount << '"';
}

}  // namespace
