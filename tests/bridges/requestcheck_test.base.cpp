#include "bridges/requestcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/logfixture.h"
#include "tests/support/hexbytes.h"

namespace logtest {
namespace {

const std::string kPrefix = platform::GbkText("发现非法字符:");
const std::string kErrorLine = std::string(kStamp) + "[" + kId + "][ERROR]";

TEST(RequestCheckTextTest, TheReportStartsWithTheSystemsGbkText) {
  EXPECT_EQ(testsupport::Hex(kPrefix), "b7 a2 cf d6 b7 c7 b7 a8 d7 d6 b7 fb 3a");
}

TEST_F(LogTest, ATextWhoseBytesMayAllTravelPassesAndLogsNothing) {
  const std::string gbk = platform::GbkText("中文");
  for (const std::string& text : {std::string(), std::string("A=1 ;B=2 ;C=3"),
                                  "A=\t1\r\nB=2\n\fC=~ ;D=" + gbk, std::string("\x81\x40 \xfe\xfe")}) {
    EXPECT_FALSE(CheckRequestText(text, true, "QVCom::Comm")) << testsupport::Hex(text);
  }
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LogTest, EachByteThatMayNotTravelIsFoundAndReportedByKeyOffsetAndValue) {
  struct Case {
    std::string text;
    std::string report;  // after the prefix
  };
  const Case cases[] = {
      // Each class of byte that may not travel, in the middle field.
      {std::string("A=1 ;B=x\0y ;C=3", 15), "field \"B\" offset 8 byte 0x00"},
      {"A=1 ;B=x\x01y ;C=3", "field \"B\" offset 8 byte 0x01"},
      {"A=1 ;B=x\x0by ;C=3", "field \"B\" offset 8 byte 0x0B"},
      {"A=1 ;B=x\x1fy ;C=3", "field \"B\" offset 8 byte 0x1F"},
      {"A=1 ;B=x\x7fy ;C=3", "field \"B\" offset 8 byte 0x7F"},
      {"A=1 ;B=x\x80y ;C=3", "field \"B\" offset 8 byte 0x80"},
      {"A=1 ;B=x\xffy ;C=3", "field \"B\" offset 8 byte 0xFF"},
      {"A=1 ;B=x\x81\x7fy ;C=3", "field \"B\" offset 8 byte 0x81"},  // a lead byte without its trail
      {"A=1 ;B=x\x81", "field \"B\" offset 8 byte 0x81"},            // a lead byte at the end
      // The field first, last, after a line break, the byte in its key, a field without a key.
      {"A=1\x01 ;B=2 ;C=3", "field \"A\" offset 3 byte 0x01"},
      {"A=1 ;B=2 ;C=\x01", "field \"C\" offset 12 byte 0x01"},
      {"A=1\r\nLONGKEY=a=b\x01", "field \"LONGKEY\" offset 16 byte 0x01"},
      {"A=1 ;B\x01=2", "field \"\" offset 6 byte 0x01"},
      {"plain\x01text", "field \"\" offset 5 byte 0x01"},
      // Only the first such byte is reported.
      {"A=\x02 ;B=\x01", "field \"A\" offset 2 byte 0x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testsupport::Hex(c.text));
    std::filesystem::remove(LogFile());
    EXPECT_TRUE(CheckRequestText(c.text, true, ""));
    EXPECT_EQ(Lines(), std::vector<std::string>{kErrorLine + kPrefix + c.report});
  }
}

TEST_F(LogTest, TheContextNamesTheStepAndTheValueIsNeverLogged) {
  const std::string request =
      "LGNNAM=demo ;LGNPWD=hid\x01"
      "den ;ICCPWD=123456";
  EXPECT_TRUE(CheckRequestText(request, true, "QVCom::Comm"));
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], kErrorLine + "[QVCom::Comm]" + kPrefix + "field \"LGNPWD\" offset 23 byte 0x01");
  for (const char* secret : {"hid", "den", "123456"}) EXPECT_EQ(lines[0].find(secret), std::string::npos);
}

TEST_F(LogTest, WithTheLogFlagClearTheTextIsRefusedWithoutALine) {
  EXPECT_TRUE(CheckRequestText("A=1 ;B=x\x01y", false, "QVCom::Comm"));
  EXPECT_TRUE(Lines().empty());
}

TEST(RequestCheckWithoutLogTest, ALogThatCannotBeWrittenChangesNothing) {
  // No store is loaded here: the line is lost, the answer stays.
  EXPECT_TRUE(CheckRequestText("A=\x01", true, "QVCom::Comm"));
  EXPECT_FALSE(CheckRequestText("A=1", true, ""));
}

}  // namespace
}  // namespace logtest
