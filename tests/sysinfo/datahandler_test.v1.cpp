// QVBaseV1's smaller set of shared business constants.
#include "sysinfo/datahandler.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/hexbytes.h"

namespace {

TEST(V1DatahandlerTest, TheEarlierSetInOrder) {
  EXPECT_EQ(MaxAmountText, "9999999999999.99");
  EXPECT_EQ(ZeroAmountText, "0.00");
  EXPECT_EQ(testsupport::Hex(AttachmentText), "b8 bd bc fe");  // 附件
  std::string codes;
  // Each code gets a trailing space, the last one included, matching the end of the expected
  // string.
  for (const std::string& code : BusinessCodes) codes += code + ' ';
  EXPECT_EQ(codes,
            "N01010 N02010 N02020 N02030 N02031 N02040 N02041 N03010 N03020 N03030 N04010 N04020 N04030 "
            "N02032 N05010 N06010 ");
  // The first three transaction codes, eight characters each, joined without separators.
  EXPECT_EQ(TransactionCodes[0] + TransactionCodes[1] + TransactionCodes[2], "NTOPRTRFNTOPRDPYNTOPRGDP");
}

}  // namespace
