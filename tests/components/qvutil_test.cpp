// The text types and amount texts of both editions.
#include "components/qvutil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/big5text.h"
#include "vcl/clipbrd.h"

namespace {

using Qvutil::CheckTextType;

using testsupport::Big5Text;

// One row: a text, the type it is checked as, and the error key CheckTextType must return, where
// an empty key means the text passes.
struct TextTypeCase {
  std::string text;
  TTextType type;
  std::string key;
};

// EXPECT rather than ASSERT, so every failing row is reported with its text and type number.
void ExpectKeys(const std::vector<TextTypeCase>& cases) {
  for (const TextTypeCase& c : cases) {
    EXPECT_EQ(CheckTextType(c.text, c.type), c.key) << "'" << c.text << "' as type " << c.type;
  }
}

// The cast lets values outside the enumeration reach the function. These types and the
// out-of-range ones carry no check, so each text yields the empty key.
TEST(QvutilTest, TypesWithoutACheck) {
  for (const std::string text : {"", "abc", "~!@", "\xB0\xA1"}) {
    for (int type : {0, 16, 21, 25, -1, 1000}) {
      EXPECT_EQ(CheckTextType(text, static_cast<TTextType>(type)), "") << type;
    }
  }
}

// CheckTextType normalises a currency text before checking it, which allows 13 integer digits and
// two decimals. "1,234.56" passes once its comma is dropped, while "12345678901234" (14 digits)
// and "1.234" (three decimals) fail with ed12.
TEST(QvutilTest, Currency) {
  ExpectKeys({
      {"1,234.56", ttCurrency, ""},
      {"+1234.56", ttCurrency, ""},
      {"-0.5", ttCurrency, ""},
      {" 12 345 ", ttCurrency, ""},
      {"1234567890123", ttCurrency, ""},
      {"12345678901234", ttCurrency, "ed12"},
      {"1.234", ttCurrency, "ed12"},
      {"1.2.3", ttCurrency, "ed12"},
      {"abc", ttCurrency, ""},  // normalises to "0"
      {"", ttCurrency, ""},
      {"-.5", ttCurrency, "ed12"},  // stays "-.5": no integer digit
      {"--5", ttCurrency, "ed12"},
      {"5-", ttCurrency, "ed12"},
  });
  // The checker alone takes the text as it is.
  EXPECT_EQ(Qvutil::CheckCurrency("1,234.56"), "ed12");
  // Without normalisation a point with no decimals passes, but the empty text fails because no "0"
  // is put in its place.
  EXPECT_EQ(Qvutil::CheckCurrency("12."), "");
  EXPECT_EQ(Qvutil::CheckCurrency(""), "ed12");
}

// Rate texts are not normalised: "1,5" would become 15 and pass if the comma were dropped. Up to
// four integer digits and seven decimals are allowed, with an optional sign and no integer digit
// needed, so "12345" and "1.12345678" fail with ed17.
TEST(QvutilTest, Rate) {
  ExpectKeys({
      {"1234.1234567", ttRate, ""},
      {"-3.5", ttRate, ""},
      {"+7", ttRate, ""},
      {".5", ttRate, ""},
      {"-.5", ttRate, ""},
      {"12345", ttRate, "ed17"},
      {"1.12345678", ttRate, "ed17"},
      {"1.123456a", ttRate, "ed17"},
      {"", ttRate, "ed17"},
      {"-", ttRate, "ed17"},
      {"1,5", ttRate, "ed17"},
      {"1.2.3", ttRate, "ed17"},
  });
}

// Percent takes any mix of digits, '%' and '.', and the empty text, but no sign. Hour needs
// exactly two digits from 00 to 23: "9" fails on length and "24" on range. Digit and letter types
// pass the empty text, and the GBK character does not count as a letter.
TEST(QvutilTest, PercentHourAndDigits) {
  ExpectKeys({
      {"12.5%", ttPercent, ""},
      {"", ttPercent, ""},
      {"%%..1", ttPercent, ""},
      {"12a", ttPercent, "ed18"},
      {"-5", ttPercent, "ed18"},
      {"00", ttHour, ""},
      {"23", ttHour, ""},
      {"24", ttHour, "ed13"},
      {"9", ttHour, "ed13"},
      {"-1", ttHour, "ed13"},
      {"", ttHour, "ed13"},
      {"0123", ttAllDigit, ""},
      {"", ttAllDigit, ""},
      {"12a", ttAllDigit, "ed14"},
      {"AbZz", ttAllLetter, ""},
      {"", ttAllLetter, ""},
      {"Ab1", ttAllLetter, "ed15"},
      {platform::GbkText("李"), ttAllLetter, "ed15"},
  });
}

// Dates follow the Gregorian leap rule: 2000 is divisible by 400 and is a leap year, 1900 is
// divisible by 100 and is not. For times, ed11 marks a bad form and ed13 a field out of range.
// "24" is padded to 240000 and fails on the hour, while the four-digit "2400" is not an accepted
// length and gets ed11.
TEST(QvutilTest, DateAndTime) {
  ExpectKeys({
      {"20240229", ttDate, ""},
      {"20000229", ttDate, ""},
      {"20230229", ttDate, "ed10"},
      {"19000229", ttDate, "ed10"},
      {"00000101", ttDate, "ed10"},
      {"99991231", ttDate, ""},
      {"20240431", ttDate, "ed10"},
      {"2024013", ttDate, "ed10"},
      {"2024-1-1", ttDate, "ed10"},
      {"08", ttTime, ""},  // read as 080000
      {"235959", ttTime, ""},
      {"2400", ttTime, "ed11"},
      {"24", ttTime, "ed13"},
      {"246000", ttTime, "ed13"},
      {"123060", ttTime, "ed13"},
      {"126000", ttTime, "ed13"},
      {"12:00:", ttTime, "ed11"},
      {"", ttTime, "ed11"},
  });
  // Checked directly: year 10000 has five digits, and month 13 and day 0 are out of range.
  EXPECT_TRUE(Qvutil::IsValidDate(2024, 2, 29));
  EXPECT_FALSE(Qvutil::IsValidDate(2023, 2, 29));
  EXPECT_FALSE(Qvutil::IsValidDate(10000, 1, 1));
  EXPECT_FALSE(Qvutil::IsValidDate(2024, 13, 1));
  EXPECT_FALSE(Qvutil::IsValidDate(2024, 1, 0));
}

// ed07 marks a password under eight characters or not all digits. ed08 marks a simple run of
// digits at any length: rising by one, falling by one, or one digit repeated, so "123456789" fails
// while "12345679" passes. A telephone allows blanks, parentheses and hyphens up to 22 characters;
// a mail address needs text after its '@' and at most 35 characters in all.
TEST(QvutilTest, PasswordPhoneMailAccount) {
  ExpectKeys({
      {"1234567", ttPassword, "ed07"},
      {"abcdefgh", ttPassword, "ed07"},
      {"12345678", ttPassword, "ed08"},
      {"87654321", ttPassword, "ed08"},
      {"55555555", ttPassword, "ed08"},
      {"12345679", ttPassword, ""},
      {"123456789", ttPassword, "ed08"},
      {"(010) 1234-5", ttTelephone, ""},
      {"12345", ttTelephone, "ed04"},
      {"12345+", ttTelephone, "ed04"},
      {std::string(22, '1'), ttTelephone, ""},
      {std::string(23, '1'), ttTelephone, "ed04"},
      {"12345678", ttMobilePhone, ""},
      {"1234567", ttMobilePhone, "ed05"},
      {"1234567a", ttMobilePhone, "ed05"},
      {"a@b", ttEmail, ""},
      {"ab@", ttEmail, "ed06"},
      {"abc", ttEmail, "ed06"},
      {std::string(17, 'a') + "@" + std::string(17, 'b'), ttEmail, ""},
      {std::string(17, 'a') + "@" + std::string(18, 'b'), ttEmail, "ed06"},
      // 0x40 is also a trail byte: GBK 丂 (81 40) holds no at sign.
      {"\x81\x40x", ttEmail, "ed06"},
      {"1", ttAccountNo, "ed03"},
      {"A-(12)", ttAccountNo, ""},
      {std::string(35, '9'), ttAccountNo, ""},
      {std::string(36, '9'), ttAccountNo, "ed03"},
      {"12 34", ttAccountNo, "ed03"},
  });
}

// Backslash, '?' and '|' give ed09, while letters, blanks and double-byte characters pass.
TEST(QvutilTest, NamesWalkCharacters) {
  ExpectKeys({
      {"Li Ming", ttName, ""},
      {"", ttName, ""},
      {"a\\b", ttName, "ed09"},
      {"a?", ttName, "ed09"},
      {platform::GbkText("李明"), ttName, ""},
      // 許 is B3 5C in Big5: its trail byte is no backslash.
      {Big5Text("許功"), ttName, ""},
      {Big5Text("許") + "|", ttName, "ed09"},
  });
}

// A bank name must hold one of a set of institution words, matched at character boundaries. Plain
// ASCII, an empty name and a company name without such a word fail with ed02.
TEST(QvutilTest, BankNames) {
  ExpectKeys({
      {platform::GbkText("中国工商银行北京分行"), ttBankName, ""},
      {platform::GbkText("某某信托投资公司"), ttBankName, ""},
      {platform::GbkText("某某分理处"), ttBankName, ""},
      {Big5Text("臺灣銀行"), ttBankName, ""},
      {Big5Text("某某信託投資公司"), ttBankName, ""},
      {Big5Text("中銀香港"), ttBankName, ""},
      {"ABC", ttBankName, "ed02"},
      {"", ttBankName, "ed02"},
      {platform::GbkText("某某公司"), ttBankName, "ed02"},
      // GBK 靶小 is B0 D0 D0 A1: it holds the bytes of 行 (D0 D0) across two characters.
      {platform::GbkText("靶小"), ttBankName, "ed02"},
      // The Big5 forms are searched whatever the system's code page: 行 is A6 E6 in Big5.
      {"x\xA6\xE6", ttBankName, ""},
  });
  // Pins the bytes the straddling case depends on, so that case cannot pass for some other reason.
  EXPECT_EQ(platform::GbkText("靶小"), "\xB0\xD0\xD0\xA1");
}

// Letters of both cases, digits, the signs shown, blanks, CR and LF all pass in this edition, as
// does the empty text.
TEST(QvutilTest, Swift) {
  ExpectKeys({
      {"PAY/REF:12 (A)", ttSwift, ""},
      {"a+b-c,d'e.f\r\n", ttSwift, ""},
      {"", ttSwift, ""},
  });
}

// Only digits, '-' and '.' are kept: '+', blanks, commas, letters and non-ASCII bytes go, and a
// minus stays wherever it stands. Leading zeros are then stripped and a lone or leading point gets
// a "0": "00.50" gives "0.50". The split literal keeps the hex escape from swallowing the digit 2.
TEST(QvutilTest, NormalizeAmount) {
  const std::pair<std::string, std::string> cases[] = {
      {"1,234.50", "1234.50"},
      {"0.5", "0.5"},
      {"007", "7"},
      {"0", "0"},
      {"000", "0"},
      {"abc", "0"},
      {"", "0"},
      {"-0.5", "-0.5"},
      {"- 12", "-12"},
      {".5", "0.5"},
      {"00.50", "0.50"},
      {"1-2", "1-2"},
      {"+5", "5"},
      {"1e5", "15"},
      {"\xA3\xB1"
       "2",
       "2"},
  };
  for (const auto& [text, normal] : cases) EXPECT_EQ(Qvutil::NormalizeAmount(text), normal) << text;
}

// Decimals are cut to two, not rounded ("999.999" gives "999.99"), and integer digits are grouped
// by threes even when they are leading zeros. The text is not normalised first, which is why the
// last two checks run NormalizeAmount before it.
TEST(QvutilTest, FormatAmount) {
  const std::pair<std::string, std::string> cases[] = {
      {"1234567.891", "1,234,567.89"},
      {"-1234.5", "-1,234.50"},
      {"+12", "12.00"},
      {"", "0.00"},
      {".5", "0.50"},
      {"123", "123.00"},
      {"1234", "1,234.00"},
      {"-", "-.00"},
      {"999.999", "999.99"},
      {"123456", "123,456.00"},
      {"0012", "0,012.00"},
      {"1.2.3", "1.2."},
      {"ab", "ab.00"},
      {"-.5", "-0.50"},
  };
  for (const auto& [text, display] : cases) EXPECT_EQ(Qvutil::FormatAmount(text), display) << text;
  // As the edits do on exit.
  EXPECT_EQ(Qvutil::FormatAmount(Qvutil::NormalizeAmount("abc")), "0.00");
  EXPECT_EQ(Qvutil::FormatAmount(Qvutil::NormalizeAmount("1,2,3,4")), "1,234.00");
}

// The words are found as substrings in any case. The earlier edition knows fewer forms, so
// "BtnCancel" and "ExitButton" count only in QVBase. The scan steps over double-byte characters:
// 0x81 takes the 'e' as its trail byte, so "exitbtn" is not found. The split literal stops "\x81e"
// being read as one escape.
TEST(QvutilTest, CancelControlNames) {
  const struct {
    std::string name;
    bool cancel;    // QVBase
    bool cancelV1;  // the earlier edition
  } cases[] = {
      {"BtnCancel", true, false},
      {"CloseBtn", true, true},
      {"ExitButton", true, false},
      {"BtnExit", true, true},
      {"xEXITBTNx", true, true},
      {"BTNCLOSE", true, true},
      {"OkBtn", false, false},
      {"", false, false},
      {"Exi", false, false},
      // 0x81 leads a double-byte character whose trail byte is the 'e'.
      {"\x81"
       "exitbtn",
       false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Qvutil::IsCancelControlName(c.name), QV_EDITION_V1 ? c.cancelV1 : c.cancel) << c.name;
  }
}

// The length 9 keeps the NUL and 'd' inside the string; only the text before the NUL reaches the
// clipboard, with tabs and CR LF unchanged. An empty text replaces the earlier content with
// nothing.
TEST(QvutilTest, CopyTextToClipboardStopsAtTheFirstNul) {
  Qvutil::CopyTextToClipboard(std::string("a\tb\r\nc\0d", 9));
  EXPECT_EQ(vcl::Clipboard()->AsText(), "a\tb\r\nc");
  Qvutil::CopyTextToClipboard(platform::GbkText("行") + "x");
  EXPECT_EQ(vcl::Clipboard()->AsText(), platform::GbkText("行") + "x");
  Qvutil::CopyTextToClipboard("");
  EXPECT_EQ(vcl::Clipboard()->AsText(), "");
}

// Names match exactly and case-sensitively. Red takes the low byte, green the next and blue the
// third: Teal gives 128·256 + 128·65536 = 8421376.
TEST(QvutilTest, ColorNamesAreExactAndTheRestIsBlack) {
  const struct {
    const char* name;
    int red, green, blue;
  } cases[] = {
      {"Aqua", 0, 255, 255},     {"Black", 0, 0, 0},       {"Blue", 0, 0, 255},
      {"DkGray", 128, 128, 128}, {"Fuchsia", 255, 0, 255}, {"Gray", 128, 128, 128},
      {"Green", 0, 128, 0},      {"Lime", 0, 255, 0},      {"LtGray", 192, 192, 192},
      {"Maroon", 128, 0, 0},     {"Navy", 0, 0, 128},      {"Olive", 128, 128, 0},
      {"Purple", 128, 0, 128},   {"Red", 255, 0, 0},       {"Silver", 192, 192, 192},
      {"Teal", 0, 128, 128},     {"White", 255, 255, 255}, {"Yellow", 255, 255, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Qvutil::GetColorByName(c.name), c.red + 256 * c.green + 65536 * c.blue) << c.name;
  }
  // Every unknown name yields 0, the same value as Black.
  for (const char* other : {"red", "RED", "", "Red ", "Orange", "clRed"}) {
    EXPECT_EQ(Qvutil::GetColorByName(other), 0) << other;
  }
}

}  // namespace
