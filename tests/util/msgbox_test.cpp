// The message boxes that both editions hold.
#include "util/msgbox.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "tests/support/scripted_ui.h"

namespace {

TEST(MsgBoxTest, ShowsTheMessageAndReturnsTheButton) {
  testsupport::ScriptedUi ui;
  const auto owner = reinterpret_cast<platform::HWND>(uintptr_t{0x5000});
  // ScriptedUi gives its queued answers in order, so the first box shown returns IDOK and the
  // second IDCANCEL.
  ui.AnswerButton(platform::IDOK);
  ui.AnswerButton(platform::IDCANCEL);
  EXPECT_EQ(MsgBox("saved", owner, "Export"), platform::IDOK);
  // ErrBox passes its text through byte for byte and uses the hand icon, where MsgBox uses a plain
  // OK box.
  EXPECT_EQ(ErrBox("\xB4\xED\xCE\xF3", nullptr, ""), platform::IDCANCEL);

  ASSERT_EQ(ui.calls().size(), 2u);
  const auto first = ui.CallAt<platform::MessageBoxCall>(0);
  EXPECT_EQ(first.owner, owner);
  EXPECT_EQ(first.text, "saved");
  EXPECT_EQ(first.caption, "Export");
  EXPECT_EQ(first.style, platform::MB_OK);
  const auto second = ui.CallAt<platform::MessageBoxCall>(1);
  EXPECT_EQ(second.owner, nullptr);
  EXPECT_EQ(second.text, "\xB4\xED\xCE\xF3");
  EXPECT_EQ(second.style, platform::MB_ICONHAND);
}

}  // namespace
