/*
 * Tests ParseYmdDate, which turns an eight-digit YYYYMMDD text into a date at midnight, throwing
 * QVMF100 when the text is not exactly eight digits and QVMF101 with the text appended when the
 * digits name no real day, and the byte-exact string conversions.
 */
#include "sysinfo/datestrings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/thrown.h"

namespace {

using testsupport::Thrown;

TEST(DateStringsTest, EightDigitsGiveTheDateAtMidnight) {
  const struct {
    const char* text;
    int year, month, day;
  } dates[] = {
      {"20240229", 2024, 2, 29},
      {"20000229", 2000, 2, 29},
      {"00010101", 1, 1, 1},
      {"99991231", 9999, 12, 31},
  };
  for (const auto& d : dates) {
    const vcl::TDateTime date = ParseYmdDate(d.text);
    EXPECT_EQ(date.Val, vcl::EncodeDate(d.year, d.month, d.day).Val) << d.text;
  }
  // 30 December 1899 is the TDateTime epoch, whose value is 0.0.
  EXPECT_EQ(ParseYmdDate("18991230").Val, 0.0);
}

TEST(DateStringsTest, OtherTextsAndMissingDatesThrow) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"2024022", "QVMF100"},  // seven digits
      {"2024a229", "QVMF100"},
      {"202402291", "QVMF100"},
      {"", "QVMF100"},
      {" 2024022", "QVMF100"},
      {"+2024022", "QVMF100"},
      {std::string("2024022\0", 8), "QVMF100"},
      {"20230229", "QVMF101  ;20230229"},  // 29 February of a common year
      {"19000229", "QVMF101  ;19000229"},
      {"20241301", "QVMF101  ;20241301"},
      {"20240431", "QVMF101  ;20240431"},
      {"20240100", "QVMF101  ;20240100"},
      {"00000101", "QVMF101  ;00000101"},
  };
  for (const auto& c : cases) EXPECT_EQ(Thrown([&] { ParseYmdDate(c.text); }), c.error) << c.text;
}

TEST(DateStringsTest, StringsKeepEveryByte) {
  // Five bytes with an inner zero and two high bytes: nothing may be cut at the zero or changed by
  // a code page.
  const std::string bytes("a\0b\xD6\xD0", 5);
  EXPECT_EQ(ToAnsiString(bytes), bytes);
  EXPECT_EQ(ToStdString(vcl::AnsiString(bytes)), bytes);
  EXPECT_EQ(ToStdString(vcl::AnsiString()), "");
}

}  // namespace
