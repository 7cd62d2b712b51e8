/*
 * Checks the shared text constants: the Chinese ones against fixed GBK bytes and against iconv's
 * own conversion of their UTF-8 text, the ASCII ones literally, and the business codes as one
 * space-joined string so that their order is checked too.
 */
#include "sysinfo/datahandler.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "tests/support/hexbytes.h"

namespace {

using testsupport::Hex;

// GBK of a UTF-8 text by iconv itself, the reference the constants are held against.
std::string IconvGbk(const std::string& utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  // iconv_open signals failure with (iconv_t)-1, for instance when the system has no GBK table.
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK converter");
  std::string in = utf8;
  // GBK needs no more bytes than UTF-8 for these texts (ASCII stays one byte, a Chinese character
  // goes from three to two), so twice the input is ample room.
  std::string out(in.size() * 2, '\0');
  char* src = in.data();
  char* dst = out.data();
  size_t srcLeft = in.size();
  size_t dstLeft = out.size();
  // iconv moves src and dst forward and lowers both counts as it converts; it returns (size_t)-1
  // on an invalid or unconvertible sequence.
  const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  // Closed before the failure check so that the throw does not leak the descriptor.
  iconv_close(cd);
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  // dstLeft is the unused tail: 附件 is 6 UTF-8 bytes, out starts at 12, 8 are left over, and 4 GBK
  // bytes remain.
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(DatahandlerTest, ChineseTextsAreTheirGbkBytes) {
  EXPECT_EQ(Hex(LocalCurrencyName), "c8 cb c3 f1 b1 d2");  // 人民币
  EXPECT_EQ(Hex(AttachmentText), "b8 bd bc fe");           // 附件
  EXPECT_EQ(Hex(LimitNameDay), "c3 bf c8 d5 cf de b6 ee");
  EXPECT_EQ(Hex(LimitNameWeek), "c3 bf d6 dc cf de b6 ee");
  EXPECT_EQ(Hex(LimitNameMonth), "c3 bf d4 c2 cf de b6 ee");
  EXPECT_EQ(Hex(LimitNameYear), "c3 bf c4 ea cf de b6 ee");
  EXPECT_EQ(Hex(LimitNameInterval), "c7 f8 bc e4 cf de b6 ee");

  const struct {
    const std::string& constant;
    const char* utf8;
  } filters[] = {
      {FilterTxtCsvXls, "文本文件(*.txt;*.csv)|*.txt;*.csv|Excel文件(*.xls)|*.xls"},
      {FilterTxtCsv, "文本文件(*.txt;*.csv)|*.txt;*.csv"},
      {FilterTxt, "文本文件(*.txt)|*.txt"},
      {FilterTxtXls, "文本文件(*.txt)|*.txt|Excel文件(*.xls)|*.xls"},
      {FilterBeneficiary, "加密的受益人信息文件(*.ebef)|*.ebef|受益人信息文件(*.bef)|*.bef"},
      {FilterBatchLc, "加密的成批信用证申请文件(*.elc)|*.elc|成批信用证申请文件(*.lc)|*.lc"},
      {FilterIntlLcApply, "国际信用证申请模版文件(*.ilc)|*.ilc|加密的国际信用证申请模版文件(*.eilc)|*.eilc"},
      {FilterIntlLcAmend, "国际信用证修改模版文件(*.alc)|*.alc|加密的国际信用证修改模版文件(*.ealc)|*.ealc"},
      {FilterOutwardRemit, "境外汇款文件(*.orem)|*.orem|加密的境外汇款文件(*.eore)|*.eore"},
      {FilterDomesticRemit, "境内汇款文件(*.drem)|*.drem|加密的境内汇款文件(*.edre)|*.edre"},
      {FilterOutwardRemitEncrypted, "加密的境外汇款文件(*.eore)|*.eore|境外汇款文件(*.orem)|*.orem"},
      {FilterDomesticRemitEncrypted, "加密的境内汇款文件(*.edre)|*.edre|境内汇款文件(*.drem)|*.drem"},
  };
  // Both sides are shown as hex so that a mismatch prints readable bytes, with the UTF-8 text
  // appended to name the case.
  for (const auto& filter : filters)
    EXPECT_EQ(Hex(filter.constant), Hex(IconvGbk(filter.utf8))) << filter.utf8;
  // The description of the text files, byte for byte: 文本文件.
  EXPECT_EQ(Hex(FilterTxt.substr(0, 8)), "ce c4 b1 be ce c4 bc fe");
}

TEST(DatahandlerTest, AsciiTextsAndTheBusinessCodesInOrder) {
  EXPECT_EQ(MaxAmountText, "9999999999999.99");
  EXPECT_EQ(ZeroAmountText, "0.00");
  EXPECT_EQ(CodeP, "P");
  EXPECT_EQ(CodeM, "M");
  EXPECT_EQ(LimitPeriodDay + LimitPeriodWeek + LimitPeriodMonth + LimitPeriodYear + LimitPeriodInterval,
            "*DAY*WEK*MTH*YER*DUR");

  std::string codes;
  for (const std::string& code : BusinessCodes) codes += code + ' ';
  EXPECT_EQ(codes,
            "N01010 N02010 N02020 N02030 N02031 N02040 N02041 N03010 N03020 N03030 N04010 N04020 N04030 "
            "N02032 N05010 N05020 N07010 N05030 N06010 N06011 N14010 N08010 N08020 N09010 N11010 N13010 "
            "N19010 N10010 N15010 N15020 N16010 N16011 N16012 N07020 N07030 N17010 N17020 N18010 N20010 ");
}

}  // namespace
