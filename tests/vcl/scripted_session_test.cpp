// The scripted session: forms, boxes and dialogs taken in one order, with both lists on a fault.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "tests/support/loop_clock.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;
using platform::MB_ICONERROR;
using platform::MB_ICONQUESTION;
using platform::MB_OK;
using platform::MB_YESNO;
using testsupport::LoopClock;
using testsupport::ScriptedSession;

// A login dialog: OK asks a question and, on Yes, opens a file dialog and ends with mrOk; on No
// it says so in an error box and stays open. Details opens a second dialog of the same class.
class TLoginFrm : public TForm {
  VCL_CLASS(TLoginFrm, TForm)
  explicit TLoginFrm(TComponent* owner) : TForm(owner) {}
  // Both buttons are made in ReadDescription with this form as their owner and parent; the scripts
  // click them through these pointers.
  TButton* OkBtn = nullptr;
  TButton* DetailsBtn = nullptr;
  // Holds the path the open-file dialog returned, and stays empty when that dialog reports no
  // choice.
  std::string file;

 protected:
  // Reads the base description first, then sets the caption and builds both buttons, binding each
  // OnClick to the member handlers below.
  void ReadDescription() override {
    TForm::ReadDescription();
    SetCaption("Login");
    OkBtn = new TButton(this);
    OkBtn->SetName("OkBtn");
    OkBtn->SetParent(this);
    OkBtn->OnClick = Handler(this, &TLoginFrm::OkBtnClick);
    DetailsBtn = new TButton(this);
    DetailsBtn->SetName("DetailsBtn");
    DetailsBtn->SetParent(this);
    DetailsBtn->OnClick = Handler(this, &TLoginFrm::DetailsBtnClick);
  }
  void OkBtnClick(TObject*) {
    // Any answer other than IDYES, such as the IDCANCEL a script gives, shows the error box and
    // sets no modal result, so the form stays open.
    if (Application->MessageBox("Log in now?", "Login", MB_YESNO | MB_ICONQUESTION) != platform::IDYES) {
      Application->MessageBox("Not logged in.", "Login", MB_OK | MB_ICONERROR);
      return;
    }
    char name[260] = "";
    platform::OPENFILENAME dialog;
    dialog.lStructSize = 76;
    dialog.lpstrFile = name;
    // The dialog may write up to the 260 bytes of name, terminator included.
    dialog.nMaxFile = sizeof name;
    dialog.lpstrTitle = "Card file";
    // mrOk is set whether or not the dialog returned a file.
    if (platform::GetOpenFileName(&dialog)) file = name;
    SetModalResult(mrOk);
  }
  void DetailsBtnClick(TObject*) {
    // The nested form is owned by this one, but the unique_ptr deletes it once its modal loop
    // returns, and its result is not used.
    std::unique_ptr<TLoginFrm> details(Create<TLoginFrm>(this));
    details->ShowModal();
  }
};

TModalResult ShowLogin() {
  // The form is deleted when ShowLogin returns, after its modal result has been read.
  std::unique_ptr<TLoginFrm> form(Create<TLoginFrm>(Application));
  return form->ShowModal();
}

TEST(ScriptedSessionTest, FormsBoxesAndDialogsAreTakenInOrderWithTheirAnswers) {
  LoopClock clock;
  ScriptedSession session;
  std::string chosen;
  session
      .Form<TLoginFrm>([&](TLoginFrm& form) {
        user::Click(form.OkBtn);  // No: an error box, the form stays
        EXPECT_TRUE(form.Visible());
        // Opens the nested form, which the FormEndsWith step closes with mrCancel so that this
        // click returns.
        user::Click(form.DetailsBtn);
        user::Click(form.OkBtn);  // Yes: the file dialog, then mrOk
        chosen = form.file;
      })
      .Box("Log in now?", MB_YESNO | MB_ICONQUESTION, platform::IDCANCEL)
      .Box("Not logged in.", MB_OK | MB_ICONERROR)
      .FormEndsWith("TLoginFrm", mrCancel)  // the details, nested
      .Box("Log in now?", MB_YESNO | MB_ICONQUESTION, platform::IDYES)
      .OpenFile({"/cards/card.dat"});
  // mrOk comes from the second OK click, which was answered IDYES.
  EXPECT_EQ(ShowLogin(), mrOk);
  EXPECT_EQ(chosen, "/cards/card.dat");
  EXPECT_TRUE(session.Done());
  // Shown records each call in order with its flags in hex: MB_YESNO | MB_ICONQUESTION appears as
  // 0x24 and MB_OK | MB_ICONERROR as 0x10, and the nested form is a second "form TLoginFrm".
  EXPECT_EQ(session.Shown(),
            (std::vector<std::string>{"form TLoginFrm", "box \"Log in now?\" flags 0x24",
                                      "box \"Not logged in.\" flags 0x10", "form TLoginFrm",
                                      "box \"Log in now?\" flags 0x24", "open-file dialog \"Card file\""}));
  // The first recorded message box call keeps the caption that OkBtnClick passed.
  EXPECT_EQ(session.Ui().CallAt<platform::MessageBoxCall>(0).caption, "Login");
}

// Each case runs a session whose script differs from what the code shows; the failure names the
// fault and gives both lists.
void ShowWithSteps(void (*steps)(ScriptedSession&)) {
  // Each case gets a fresh session: the steps are set, the login form is shown and its result
  // dropped, and any leftover steps fail when the session is destroyed at the end of this
  // function.
  LoopClock clock;
  ScriptedSession session;
  steps(session);
  ShowLogin();
}

TEST(ScriptedSessionTest, AStepOutOfOrderFailsWithBothLists) {
  EXPECT_NONFATAL_FAILURE(
      ShowWithSteps([](ScriptedSession& session) {
        // The script expects the box first, but ShowLogin shows the form first, so step 1 fails.
        session.Box("Log in now?", MB_YESNO | MB_ICONQUESTION).Form("TLoginFrm");
      }),
      "step 1 is box \"Log in now?\" flags 0x24, but the code showed form TLoginFrm\n"
      "expected:\n  1. box \"Log in now?\" flags 0x24   <- next\n  2. form TLoginFrm\n"
      "shown:\n  1. form TLoginFrm");
}

TEST(ScriptedSessionTest, ABoxOfOtherFlagsOrTextIsOutOfOrder) {
  EXPECT_NONFATAL_FAILURE(ShowWithSteps([](ScriptedSession& session) {
                            // The text matches, but the flags lack MB_ICONQUESTION (0x4 against
                            // 0x24), so the box counts as out of order.
                            session.Form<TLoginFrm>([](TLoginFrm& form) { user::Click(form.OkBtn); })
                                .Box("Log in now?", MB_YESNO);
                          }),
                          "step 2 is box \"Log in now?\" flags 0x4, but the code showed box \"Log in now?\" "
                          "flags 0x24");
  EXPECT_NONFATAL_FAILURE(ShowWithSteps([](ScriptedSession& session) {
                            // The flags match here, but the text differs.
                            session.Form<TLoginFrm>([](TLoginFrm& form) { user::Click(form.OkBtn); })
                                .Box("Log in?", MB_YESNO | MB_ICONQUESTION);
                          }),
                          "but the code showed box \"Log in now?\" flags 0x24");
}

TEST(ScriptedSessionTest, ACallWithNoStepLeftFailsOnceAndGetsTheHeadlessAnswer) {
  // The failure comes at the first call with no step left, the yes/no box; the error box that the
  // headless No leads to adds no second failure.
  EXPECT_NONFATAL_FAILURE(ShowWithSteps([](ScriptedSession& session) {
                            session.Form<TLoginFrm>([](TLoginFrm& form) {
                              user::Click(form.OkBtn);  // headless: No, then the error box
                              EXPECT_TRUE(form.Visible());
                            });
                          }),
                          "no step was left for box \"Log in now?\" flags 0x24\n"
                          "expected:\n  1. form TLoginFrm\nshown:\n  1. form TLoginFrm\n"
                          "  2. box \"Log in now?\" flags 0x24");
}

TEST(ScriptedSessionTest, StepsLeftOverFailWhenTheSessionEnds) {
  EXPECT_NONFATAL_FAILURE(ShowWithSteps([](ScriptedSession& session) {
                            // The form ends at once with mrOk, so the folder and help steps are
                            // never reached and are listed from step 2 as next.
                            session.FormEndsWith("TLoginFrm", mrOk).Folder("/data").Help(true);
                          }),
                          "the session ended before these steps were shown\nexpected:\n  1. form TLoginFrm\n"
                          "  2. folder browser   <- next\n  3. help\nshown:\n  1. form TLoginFrm");
}

TEST(ScriptedSessionTest, AThrowingScriptFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(ShowWithSteps([](ScriptedSession& session) {
                            // The exception leaves the script and is reported as a test failure
                            // carrying its message.
                            session.Form("TLoginFrm", [](TCustomForm&) { throw std::runtime_error("lost"); });
                          }),
                          "the script of the form TLoginFrm failed: lost");
}

}  // namespace
