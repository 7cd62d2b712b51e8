// The message boxes that both editions hold.
#include "util/msgbox.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "tests/support/scripted_ui.h"

namespace {

TEST(MsgBoxTest, ShowsTheMessageAndReturnsTheButton) {
  testsupport::ScriptedUi ui;
  const auto owner = reinterpret_cast<platform::HWND>(uintptr_t{0x5000});
  ui.AnswerButton(platform::IDOK);
  ui.AnswerButton(platform::IDCANCEL);
  EXPECT_EQ(MsgBox("saved", owner, "Export"), platform::IDOK);
  EXPECT_EQ(ErrBox("\xB4\xED\xCE\xF3", nullptr, ""), platform::IDCANCEL);

  const std::vector<platform::UiRequest> calls = ui.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, platform::UiKind::kMessageBox);
  EXPECT_EQ(calls[0].owner, owner);
  EXPECT_EQ(calls[0].text, "saved");
  EXPECT_EQ(calls[0].caption, "Export");
  EXPECT_EQ(calls[0].style, platform::MB_OK);
  EXPECT_EQ(calls[1].owner, nullptr);
  EXPECT_EQ(calls[1].text, "\xB4\xED\xCE\xF3");
  EXPECT_EQ(calls[1].style, platform::MB_ICONHAND);
}

}  // namespace
