// Modal forms played by scripts, the headless answer, and timers on the loop clock.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/support/loop_clock.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/scripted_user.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"
#include "vcl/timer.h"

namespace {

using namespace vcl;
using testsupport::LoopClock;
using testsupport::ScriptedUser;

// A dialog with an OK button, an Open button that shows another dialog modally, and the
// template form's after-show timer: 50 ms after each show it runs AfterShow once.
class TDialogFrm : public TForm {
  VCL_CLASS(TDialogFrm, TForm)
  explicit TDialogFrm(TComponent* owner) : TForm(owner) {}
  // The buttons and the timer are created in ReadDescription and owned by the form.
  TButton* OkBtn = nullptr;
  TButton* OpenBtn = nullptr;
  TTimer* InitTm = nullptr;
  std::vector<std::string> log;
  // Stays -1 until a child dialog opened by OpenBtnClick returns a result.
  TModalResult childResult = -1;

 protected:
  // OkBtn closes the form with mrOk through its ModalResult. OpenBtn and OnShow get handlers. The
  // timer starts with interval 0, so it is idle until FormShow sets 50.
  void ReadDescription() override {
    TForm::ReadDescription();
    SetCaption("Dialog");
    OkBtn = new TButton(this);
    OkBtn->SetName("OkBtn");
    OkBtn->SetParent(this);
    OkBtn->SetModalResult(mrOk);
    OpenBtn = new TButton(this);
    OpenBtn->SetName("OpenBtn");
    OpenBtn->SetParent(this);
    OpenBtn->OnClick = Handler(this, &TDialogFrm::OpenBtnClick);
    InitTm = new TTimer(this);
    InitTm->SetInterval(0);
    InitTm->OnTimer = Handler(this, &TDialogFrm::InitTmTimer);
    OnShow = Handler(this, &TDialogFrm::FormShow);
  }
  // Called on every show. Setting the interval to 50 starts the timer again each time.
  virtual void FormShow(TObject*) {
    log.push_back("show");
    InitTm->SetInterval(50);
  }
  // Setting the interval back to 0 stops the timer, so it fires once per show.
  void InitTmTimer(TObject*) {
    InitTm->SetInterval(0);
    log.push_back("after show");
  }
  // The child is owned both by this form and by the unique_ptr. ShowModal runs a nested loop until
  // the child closes. After that, the name of the control that has focus is logged.
  void OpenBtnClick(TObject*) {
    std::unique_ptr<TDialogFrm> child(Create<TDialogFrm>(this));
    childResult = child->ShowModal();
    log.push_back("child closed, focus on " + Screen->ActiveControl()->Name());
  }
};

// Scripts are used in the order that modal forms appear. The child is shown from inside the outer
// script's click on OpenBtn, so it gets the second script.
TEST(ModalTest, NestedModalFormsEachFindTheirScript) {
  LoopClock clock;
  ScriptedUser user;
  user.Expect<TDialogFrm>([](TDialogFrm& form) {
    // At 49 ms the 50 ms timer has not fired.
    user::Wait(49);
    EXPECT_EQ(form.log, (std::vector<std::string>{"show"}));
    user::Wait(1);
    // The tick came at 50 ms. The 500 ms after it add nothing, because the timer stopped itself.
    user::Wait(500);
    EXPECT_EQ(form.log, (std::vector<std::string>{"show", "after show"}));
    user::Click(form.OpenBtn);
    EXPECT_EQ(form.childResult, mrOk);
    // Closing with the close box gives the outer form the result mrCancel.
    user::CloseBox(&form);
  });
  user.Expect<TDialogFrm>([](TDialogFrm& child) {
    EXPECT_TRUE(child.Active());
    user::Click(child.OkBtn);
    // The child is closed, so a second click throws.
    EXPECT_THROW(user::Click(child.OkBtn), std::logic_error);  // closed
  });
  std::unique_ptr<TDialogFrm> form(Create<TDialogFrm>(Application));
  // ShowModal returns only after the outer script ends.
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(form->log.back(), "child closed, focus on OpenBtn");
  EXPECT_EQ(user.Shown(), (std::vector<std::string>{"TDialogFrm", "TDialogFrm"}));
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(Screen->ActiveForm(), nullptr);

  // Shown again: the after-show hook runs once more.
  user.Expect<TDialogFrm>([](TDialogFrm& again) {
    user::Wait(50);
    again.SetModalResult(mrOk);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  // The timer restarted on the second show, so "after show" appears twice.
  EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "after show"), 2);
}

TEST(ModalTest, WithoutAScriptAModalFormClosesAtOnce) {
  LoopClock clock;
  std::unique_ptr<TDialogFrm> form(Create<TDialogFrm>(Application));
  testing::internal::CaptureStderr();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // With no script, ShowModal returns mrCancel at once and writes a notice to stderr with the
  // class name and the caption.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ShowModal] TDialogFrm: Dialog\n");
  // The clock never advanced, so the 50 ms timer did not fire.
  EXPECT_EQ(form->log, (std::vector<std::string>{"show"}));  // OnShow ran, no tick
}

// The notice is for a person at a UTF-8 terminal: the caption's code-page bytes converted.
TEST(ModalTest, TheHeadlessNoticeShowsTheCaptionInUtf8) {
  // For this scope the process code page is GBK. The caption is stored as GBK bytes, and the
  // notice converts them back to UTF-8.
  testsupport::CodePageScope gbk(platform::kCodePageGbk);
  std::unique_ptr<TDialogFrm> form(Create<TDialogFrm>(Application));
  form->SetCaption(platform::GbkText("岚桥网银登录"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ShowModal] TDialogFrm: 岚桥网银登录\n");
}

// The script expects another class, so showing TDialogFrm records a non-fatal test failure that
// names both forms.
void ShowUnexpectedForm() {
  ScriptedUser user;
  user.Expect("TOtherFrm");
  std::unique_ptr<TDialogFrm> form(Create<TDialogFrm>(Application));
  form->ShowModal();
}

TEST(ModalTest, AScriptForAnotherFormFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(ShowUnexpectedForm(), "expected the modal form TOtherFrm, shown TDialogFrm");
}

TEST(ModalTest, AScriptEndsItsFormWithAResultAndShowingAVisibleFormModallyRaises) {
  ScriptedUser user;
  // EndWith closes the named form with the given result as soon as it is shown modally.
  user.EndWith("TDialogFrm", mrRetry);
  std::unique_ptr<TDialogFrm> form(Create<TDialogFrm>(Application));
  EXPECT_EQ(form->ShowModal(), mrRetry);
  form->Show();
  // The form is already visible, so a modal show throws EInvalidOperation.
  EXPECT_THROW(form->ShowModal(), EInvalidOperation);
}

// Timers: due order, restarts, deletion, failures.
class TimerTest : public ::testing::Test {
 protected:
  // Each timer is owned by owner_ and logs its name on every tick.
  TTimer* Make(const std::string& name, unsigned interval) {
    auto* timer = new TTimer(&owner_);
    timer->SetName(name);
    timer->SetInterval(interval);
    timer->OnTimer = [this](TObject* sender) { ticks_.push_back(static_cast<TTimer*>(sender)->Name()); };
    return timer;
  }
  // clock_ is declared before owner_, so owner_ and its timers are destroyed before the clock.
  LoopClock clock_{1000};
  TComponent owner_{nullptr};
  std::vector<std::string> ticks_;
};

TEST_F(TimerTest, DueTimersTickOnceInOrderOfDueTime) {
  Make("Slow", 30);
  Make("Fast", 20);
  Make("Same", 20);
  // At 50 ms, "Fast" and "Same" are 30 ms overdue and "Slow" is 20 ms overdue. "Fast" was due
  // twice but ticks only once.
  user::Wait(50);  // all due; the longest overdue first, then creation order
  EXPECT_EQ(ticks_, (std::vector<std::string>{"Fast", "Same", "Slow"}));
  ticks_.clear();
  user::Wait(19);
  user::Wait(1);
  // "Fast" and "Same" are counted again from their tick at 50 ms, so they are due at 70. "Slow" is
  // due at 80, so it does not tick.
  EXPECT_EQ(ticks_, (std::vector<std::string>{"Fast", "Same"}));
}

TEST_F(TimerTest, ChangingEnabledOrIntervalRestartsSettingTheSameValueDoesNot) {
  TTimer* timer = Make("T", 100);
  clock_.Advance(60);
  // These are the interval and enabled state the timer already has, so the 100 ms period is not
  // restarted. The 60 ms already passed plus the 40 ms waited reach it.
  timer->SetInterval(100);
  timer->SetEnabled(true);
  user::Wait(40);
  EXPECT_EQ(ticks_.size(), 1u);
  clock_.Advance(60);
  // The timer started over at the Advance(60) point, so at 79 ms it has not fired.
  timer->SetInterval(80);  // restarts: due 80 ms from now
  user::Wait(79);
  EXPECT_EQ(ticks_.size(), 1u);
  timer->SetEnabled(false);
  // Re-enabling counts 80 ms from this point, so it fires after 79 + 1 ms.
  timer->SetEnabled(true);  // restarts again
  user::Wait(79);
  EXPECT_EQ(ticks_.size(), 1u);
  user::Wait(1);
  EXPECT_EQ(ticks_.size(), 2u);
  // Interval 0 stops the timer.
  timer->SetInterval(0);
  user::Wait(1000);
  EXPECT_EQ(ticks_.size(), 2u);
}

TEST_F(TimerTest, ADeletedTimerNeverTicksAndAFailingHandlerShowsAnErrorBox) {
  TTimer* first = Make("First", 10);
  TTimer* second = Make("Second", 10);
  // Both timers are due at 10 ms. "First" ticks first, deletes "Second" so it never fires, and
  // then throws.
  first->OnTimer = [second](TObject*) {
    delete second;
    throw Exception("tick failed");
  };
  testsupport::ScriptedUi ui;
  user::Wait(10);
  // The loop catches the exception and shows its message in a single message box, which ScriptedUi
  // records.
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(0).text, "tick failed");
  EXPECT_TRUE(ticks_.empty());
  delete first;
  user::Wait(100);
  EXPECT_TRUE(ticks_.empty());
}

}  // namespace
