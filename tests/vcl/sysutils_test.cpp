/*
 * Tests the text helpers, ANSI/wide conversion under a system code page, OLE result checks, date
 * and time encoding and formatting, the clock, and currency parsing and formatting. Scope objects
 * set the code page, the time zone and the clock for as long as they live. The currency test
 * changes the global FormatSettings and restores a saved copy at the end.
 */
#include "vcl/sysutils.h"

#include <gtest/gtest.h>

#include "platform/comtypes.h"
#include "tests/support/codepagescope.h"
#include "tests/support/fakeclock.h"
#include "vcl/currency.h"

namespace {

using namespace vcl;

TEST(TextHelpersTest, CompareTextFoldsAsciiLettersOnly) {
  struct Case {
    std::string a;
    std::string b;
    int sign;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"abc", "abd", -1},
      {"ab", "abc", -1},
      {"b", "A", 1},
      {"", "", 0},
      {"\xB0\x61", "\xB0\x41", 1},    // a trail byte 'a' is not a letter
      {"\xB0\x61x", "\xB0\x61X", 0},  // letters after a double-byte character fold
      {"\xC4\xE3", "\xC4\xE3", 0},
  };
  for (const Case& c : cases) {
    const int result = CompareText(c.a, c.b);
    // Only the sign of CompareText is compared, so any positive result such as 7 counts as 1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
  }
  EXPECT_TRUE(SameText("Name", "NAME"));
  EXPECT_FALSE(SameText("\xB0\x61", "\xB0\x41"));
  // Trim strips spaces and control bytes such as "\x01" from both ends but keeps the inner space.
  EXPECT_EQ(Trim(" \t\r\n a b \x01"), "a b");
  EXPECT_EQ(TrimLeft("  a "), "a ");
  EXPECT_EQ(TrimRight("  a "), "  a");
}

TEST(TextHelpersTest, WideTextByTheSystemCodePage) {
  struct Case {
    unsigned codePage;
    std::string ansi;
    std::u16string wide;
  };
  const Case cases[] = {
      {936, "a\xD6\xD0 b", u"a\u4E2D b"},  // 中 in GBK
      {950, "a\xA4\xA4 b", u"a\u4E2D b"},  // 中 in Big5
      {936, "", u""},
      {437, "\x82", u"\u00E9"},
  };
  for (const Case& c : cases) {
    // Each case sets its own code page and checks both directions of the round trip.
    testsupport::CodePageScope page(c.codePage);
    EXPECT_EQ(AnsiToWide(c.ansi), c.wide) << c.codePage;
    EXPECT_EQ(WideToAnsi(c.wide), c.ansi) << c.codePage;
  }
  // What does not convert becomes '?', the rest stays: a lead byte without its trail byte, and
  // a character Big5 cannot hold.
  testsupport::CodePageScope big5(950);
  EXPECT_EQ(AnsiToWide("x\xA4\xA4\xA4"), u"x\u4E2D?");
  EXPECT_EQ(WideToAnsi(u"\u4E2D\u00E9z"), "\xA4\xA4?z");
}

TEST(OleErrorTest, FailedResultsRaiseWithTheSystemTextOrTheCode) {
  // S_FALSE is a success code, so it does not raise.
  EXPECT_NO_THROW(OleCheck(platform::S_OK));
  EXPECT_NO_THROW(OleCheck(platform::S_FALSE));
  struct Case {
    platform::HRESULT result;
    const char* message;
  };
  for (const Case& c : {Case{platform::CO_E_CLASSSTRING, "Invalid class string."},
                        Case{platform::E_INVALIDARG, "A parameter is not valid."},
                        Case{static_cast<platform::HRESULT>(0x80041234), "OLE error 80041234"}}) {
    try {
      OleCheck(c.result);
      // Reached only when OleCheck did not raise.
      ADD_FAILURE() << c.message;
    } catch (const EOleSysError& error) {
      EXPECT_EQ(error.ErrorCode(), c.result);
      EXPECT_EQ(error.Message(), c.message);
    }
  }
  // A server's error keeps its own text and source; without a text it has its code's.
  const EOleException own("the user cancelled", platform::E_FAIL, "Spreadsheet");
  EXPECT_EQ(own.Message(), "the user cancelled");
  EXPECT_EQ(own.Source(), "Spreadsheet");
  EXPECT_EQ(EOleException("", platform::DISP_E_BADINDEX, "").Message(), "Invalid index.");
}

TEST(DateTimeTest, EncodeDecodeAndRefusals) {
  // Day 0 is 1899-12-30, so 2024-02-29 falls 45351 days later and 1601-01-01 falls 109205 days
  // earlier.
  EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0);
  EXPECT_EQ(EncodeDate(2024, 2, 29).Val, 45351);
  EXPECT_EQ(EncodeDate(1601, 1, 1).Val, -109205);
  // Refused: the 29th of February in a non-leap year, month 13, the 31st of April, and the years 0
  // and 10000.
  for (auto [y, m, d] : {std::tuple{2023, 2, 29}, {2024, 13, 1}, {2024, 4, 31}, {0, 1, 1}, {10000, 1, 1}}) {
    EXPECT_THROW(EncodeDate(y, m, d), EConvertError) << y << "-" << m << "-" << d;
  }
  EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);

  const TDateTime moment = EncodeDate(2024, 5, 6) + EncodeTime(14, 5, 9, 250);
  int year, month, day, hour, minute, second, ms;
  DecodeDate(moment, year, month, day);
  DecodeTime(moment, hour, minute, second, ms);
  EXPECT_EQ((std::vector<int>{year, month, day, hour, minute, second, ms}),
            (std::vector<int>{2024, 5, 6, 14, 5, 9, 250}));
  // Before 1899-12-30 the fraction still counts forward from midnight.
  DecodeTime(TDateTime(-1.25), hour, minute, second, ms);
  EXPECT_EQ(hour, 6);
}

TEST(DateTimeTest, FormatDateTimePatterns) {
  const TDateTime moment = EncodeDate(2024, 5, 6) + EncodeTime(14, 5, 9, 7);
  struct Case {
    const char* format;
    const char* text;
  };
  // "MM" works like "mm", "/" comes out as "-" here, "zzz" pads the milliseconds to three digits,
  // and quoted text is copied as it stands.
  const Case cases[] = {
      {"yyyymmdd", "20240506"},
      {"hhnnss", "140509"},
      {"yyyy-MM-dd", "2024-05-06"},
      {"yy/m/d h:nn", "24-5-6 14:05"},
      {"hh:mm", "14:05"},  // m right after an hour is the minute
      {"zzz 'yyyy' \"d\"", "007 yyyy d"},
      {"yyyy\xC4\xEA"
       "m\xD4\xC2",
       "2024\xC4\xEA"
       "5\xD4\xC2"},             // a double-byte character stands whole
      {"\xB5\x64", "\xB5\x64"},  // even when its trail byte is 'd'
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, moment), c.text) << c.format;
}

TEST(DateTimeTest, NowIsThePlatformClockInTheZone) {
  // "CST-8" is a POSIX zone eight hours ahead of UTC, so 06:05:09.500 UTC reads as 14:05:09.500.
  testsupport::TimeZone zone("CST-8");
  testsupport::FixedClock clock(testsupport::UtcSeconds(2024, 5, 6, 6, 5, 9) * 1000 + 500);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Now()), "2024-05-06 14:05:09.500");
  // Date keeps only the whole day of Now.
  EXPECT_EQ(Date().Val, EncodeDate(2024, 5, 6).Val);
}

TEST(CurrencyTest, TextToCurrencyAndBack) {
  struct Case {
    const char* text;
    int64_t scaled;
  };
  const Case cases[] = {
      {"1234567.5", 12345675000},
      {" -0.00005 ", -1},
      {"12.34564", 123456},
      {"1E3", 10000000},
      {"2.5e-2", 250},
      {".5", 5000},
      {"922337203685477.5807", INT64_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToCurr(c.text).Val, c.scaled) << c.text;
  // Also refused: a thousands separator in the input, a space after the sign, an exponent with no
  // digits, and one unit past INT64_MAX.
  for (const char* bad : {"", "1.2.3", "1,234", "abc", "1e", "- 1", "922337203685477.5808"}) {
    EXPECT_THROW(StrToCurr(bad), EConvertError) << bad;
  }

  EXPECT_EQ(CurrToStrF(StrToCurr("1234567.5"), ffNumber, 2), "1,234,567.50");
  // -1234.565 rounds away from zero to -1234.57, and 999.995 carries over into 1000.00.
  EXPECT_EQ(CurrToStrF(StrToCurr("-1234.565"), ffNumber, 2), "-1,234.57");
  EXPECT_EQ(CurrToStrF(StrToCurr("999.995"), ffFixed, 2), "1000.00");
  EXPECT_EQ(CurrToStrF(StrToCurr("12"), ffNumber, 0), "12");
  EXPECT_EQ(CurrToStrF(Currency(0), ffNumber, 2), "0.00");

  // FormatSettings is global, so it is saved here and restored after the separators are swapped.
  TFormatSettings saved = FormatSettings();
  FormatSettings().ThousandSeparator = '.';
  FormatSettings().DecimalSeparator = ',';
  EXPECT_EQ(CurrToStrF(StrToCurr("1234,5"), ffNumber, 2), "1.234,50");
  // Once "." is the thousands separator, it is no longer accepted as the decimal point.
  EXPECT_THROW(StrToCurr("1.5"), EConvertError);
  FormatSettings() = saved;
}

}  // namespace
