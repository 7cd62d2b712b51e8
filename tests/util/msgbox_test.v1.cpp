// The error texts that only QVBaseV1 holds.
#include <gtest/gtest.h>

#include "platform/lasterror.h"
#include "platform/ui.h"
#include "tests/support/scripted_ui.h"
#include "util/msgbox.h"

namespace {

TEST(LastErrorTextTest, GetLastErrMsgIsPrefixFullWidthColonAndTheSystemText) {
  platform::SetLastError(platform::ERROR_FILE_NOT_FOUND);
  const std::string text = platform::SystemErrorText(platform::ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  // GetLastErrMsg joins the prefix, a two-byte separator and the last error's system text, which
  // ends in CR LF.
  EXPECT_EQ(GetLastErrMsg("open"), "open\xA3\xBA" + text);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

  // An error code with no system text leaves only the separator, even with an empty prefix.
  platform::SetLastError(0xDEAD);  // no text
  EXPECT_EQ(GetLastErrMsg(""), "\xA3\xBA");
}

// ShowLastError takes no owner and shows the last error's system text in a box captioned "Error"
// with the hand icon.
TEST(LastErrorTextTest, ShowLastErrorShowsTheSystemText) {
  testsupport::ScriptedUi ui;
  platform::SetLastError(platform::ERROR_ACCESS_DENIED);
  ShowLastError();
  ASSERT_EQ(ui.calls().size(), 1u);
  const auto box = ui.CallAt<platform::MessageBoxCall>(0);
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, platform::SystemErrorText(platform::ERROR_ACCESS_DENIED));
  EXPECT_EQ(box.caption, "Error");
  EXPECT_EQ(box.style, platform::MB_ICONHAND);
}

}  // namespace
