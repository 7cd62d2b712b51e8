// A TException that leaves an event handler shows its message in the class library's error box.
#include <gtest/gtest.h>

#include "edition/exception.h"
#include "tests/support/scripted_ui.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

TEST(ExceptionBoxTest, ATExceptionLeavingAHandlerShowsItsMessage) {
  testsupport::ScriptedUi ui;
  ui.AnswerButton(platform::IDOK);
  vcl::TForm form(nullptr);
  auto* button = new vcl::TButton(&form);
  button->SetParent(&form);
  button->OnClick = [](vcl::TObject*) { throw TException("QVFR036"); };
  form.Show();
  vcl::user::Click(button);
  ASSERT_EQ(ui.calls().size(), 1u);
  const auto box = ui.CallAt<platform::MessageBoxCall>(0);
  EXPECT_EQ(box.text, "QVFR036");
  EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_TRUE(form.Visible());
}

}  // namespace
