// The earlier edition's base and template forms: what they share with QVBase's (the caption's
// help-context suffix, the after-show hook on the loop clock) without text resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/templatefrm.h"
#include "tests/forms/hookdlg.h"
#include "tests/support/loop_clock.h"
#include "vcl/input.h"

namespace {

TEST(TemplateFormV1Test, AfterShowOncePerShowWithTheSuffixAddedOnce) {
  testsupport::LoopClock clock;
  std::vector<std::string> calls;
  std::unique_ptr<THookDlg> dlg(vcl::Create<THookDlg>(nullptr, &calls));
  EXPECT_EQ(dlg->StatusBar->Owner(), dlg.get());
  for (int show = 1; show <= 2; ++show) {
    dlg->Show();
    vcl::user::Wait(49);
    EXPECT_EQ(calls.size(), static_cast<size_t>(show - 1));
    vcl::user::Wait(1);
    dlg->Hide();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"Login (110201)", "Login (110201)"}));

  // Enter stays with the control: the Enter setting is off until the edition's settings arrive.
  char key = 13;
  dlg->FormKeyPress(dlg.get(), key);
  EXPECT_EQ(key, 13);
}

}  // namespace
