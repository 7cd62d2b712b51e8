#include "util/msgbox.h"

#include <gtest/gtest.h>

#include "platform/lasterror.h"

namespace {

TEST(GetLastErrMsgTest, PrefixFullWidthColonAndTheSystemText) {
  platform::SetLastError(platform::ERROR_FILE_NOT_FOUND);
  const std::string text = platform::SystemErrorText(platform::ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(GetLastErrMsg("open"), "open\xA3\xBA" + text);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  platform::SetLastError(0xDEAD);  // no text
  EXPECT_EQ(GetLastErrMsg(""), "\xA3\xBA");
}

}  // namespace
