// The template form: its status bar and timer, the after-show hook on the loop clock, status
// messages, and many forms made and deleted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/templatefrm.h"
#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "tests/forms/formfixture.h"
#include "tests/forms/hookdlg.h"
#include "tests/support/scripted_user.h"
#include "vcl/input.h"

// Notes each call of the hook with the caption the form had then.
namespace {

using formtest::FormTest;

class TemplateFormTest : public FormTest {
 protected:
  std::unique_ptr<THookDlg> Make() {
    return std::unique_ptr<THookDlg>(vcl::Create<THookDlg>(nullptr, &calls_));
  }

  std::vector<std::string> calls_;
};

TEST_F(TemplateFormTest, TheDescription) {
  std::unique_ptr<THookDlg> dlg = Make();
  EXPECT_EQ(dlg->ClientWidth(), 474);
  EXPECT_EQ(dlg->ClientHeight(), 300);
  ASSERT_NE(dlg->StatusBar, nullptr);
  EXPECT_EQ(dlg->StatusBar->Owner(), dlg.get());
  EXPECT_TRUE(dlg->StatusBar->SimplePanel());
  EXPECT_EQ(dlg->StatusBar->Panels()->Count(), 1);
  EXPECT_EQ(dlg->StatusBar->SimpleText(), "");
  ASSERT_NE(dlg->InitTm, nullptr);
  EXPECT_TRUE(dlg->InitTm->Enabled());
  EXPECT_EQ(dlg->InitTm->Interval(), 0u);
}

TEST_F(TemplateFormTest, AfterShowRunsOnceAfterEachShowWithTheSuffixInPlace) {
  std::unique_ptr<THookDlg> dlg = Make();
  testsupport::ScriptedUser user;
  user.Expect<THookDlg>([this](THookDlg& form) {
    vcl::user::Wait(49);
    EXPECT_TRUE(calls_.empty());
    vcl::user::Wait(1);
    vcl::user::Wait(500);
    EXPECT_EQ(form.InitTm->Interval(), 0u);
    form.SetModalResult(vcl::mrOk);
  });
  dlg->ShowModal();
  EXPECT_EQ(calls_, std::vector<std::string>{"Login (110201)"});

  // Shown again: once more, the caption suffix not added twice.
  user.Expect<THookDlg>([](THookDlg& form) {
    vcl::user::Wait(50);
    form.SetModalResult(vcl::mrOk);
  });
  dlg->ShowModal();
  EXPECT_EQ(calls_, (std::vector<std::string>{"Login (110201)", "Login (110201)"}));
}

TEST_F(TemplateFormTest, AFormDeletedBeforeTheTickNeverRunsTheHook) {
  std::unique_ptr<THookDlg> dlg = Make();
  dlg->Show();
  vcl::user::Wait(49);
  dlg.reset();
  vcl::user::Wait(100);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(TemplateFormTest, AFailingHookGoesToTheClassLibrarysHandlingOnce) {
  std::unique_ptr<THookDlg> dlg = Make();
  dlg->failing = true;
  dlg->Show();
  vcl::user::Wait(50);
  vcl::user::Wait(500);
  EXPECT_EQ(calls_.size(), 1u);
  ASSERT_EQ(ui_.calls().size(), 1u);
  EXPECT_EQ(ui_.CallAt<platform::MessageBoxCall>(0).text, "hook failed");
}

TEST_F(TemplateFormTest, StatusMessagesShowTheTextOfTheCode) {
  std::unique_ptr<THookDlg> dlg = Make();
  dlg->ShowStatusMessage("BAS0069");
  EXPECT_EQ(dlg->StatusBar->SimpleText(), platform::GbkText("窗口已关闭，操作未完成。"));
  dlg->ShowStatusMessage("");
  EXPECT_EQ(dlg->StatusBar->SimpleText(), "");
}

TEST_F(TemplateFormTest, AThousandFormsMadeAndDeletedLeaveNoWindow) {
  // The input components' shared tip, once made, stays for the process: count from what is there.
  const int windows = platform::CountWindows(nullptr);
  const int tips = platform::CountWindows(platform::TOOLTIPS_CLASS);
  for (int i = 0; i < 1000; ++i) {
    std::unique_ptr<THookDlg> dlg = Make();
    dlg->Show();
    dlg->StatusBar->Handle();
  }
  EXPECT_EQ(platform::CountWindows(nullptr), windows);
  EXPECT_EQ(platform::CountWindows(platform::TOOLTIPS_CLASS), tips);
}

}  // namespace
