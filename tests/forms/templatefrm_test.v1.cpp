// The earlier edition's base and template forms: what they share with QVBase's (the caption's
// help-context suffix, the after-show hook on the loop clock), on a thread with its objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/templatefrm.h"
#include "tests/forms/hookdlg.h"
#include "tests/support/loop_clock.h"
#include "tests/support/threadblock.h"
#include "vcl/input.h"

namespace {

TEST(TemplateFormV1Test, AfterShowOncePerShowWithTheSuffixAddedOnce) {
  testsupport::LoopClock clock;
  testsupport::ThreadBlock block;
  block.AddSysInfo();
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
}

}  // namespace
