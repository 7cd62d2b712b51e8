// The earlier edition's login-name, online-password and card-PIN dialogs on an installation
// against the scripted bank and the soft card, played by the scripted session: what differs from
// QVBase's (plain controls, the literal texts, the new name or password in the thread's user part
// and in the session record's credentials, the launchers' literals), SetConfig's types 2 to 4;
// and the contact tip's literal notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/launchertable.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinepwdmodify.h"
#include "platform/ui.h"
#include "session/globalvar.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

namespace com_ordinal = qvcomtest::ordinal;
using hostapi_test::Bank;
using hostapi_test::kCardNumber;
using hostapi_test::kEightDigitPin;
using vcl::user::Click;
using vcl::user::Type;

// The new online password and, in the card test, the new PIN; the mismatch case confirms with a
// value that differs from it in the last digit only.
constexpr char kNewSecret[] = "24681357";

class V1ChangeDialogTest : public hostapi_test::HostApiTest {
 protected:
  // The launcher table is filled after Init, and SetConfig's types 2 to 4 reach these dialogs
  // through it.
  V1ChangeDialogTest() {
    Init();
    launchertable::Fill();
  }
  ~V1ChangeDialogTest() override { qvcrypt_test::Crypt().setCardFolder(""); }

  // An online session of demo whose credentials the record holds, as the login leaves them.
  void LogInDemo() {
    LogIn();
    // Only the record gets the credentials here, and the thread's user part keeps no online
    // password, which is why a refused change still reads it as empty.
    Record().SetLoginInfo("demo", "31415926", "");
  }


  // Expects a box with the literal text of a code (not the coded form), an OK button and the given
  // icon.
  void Box(const char* code, platform::UINT icon) { session_.Box(MessageOf(code), platform::MB_OK | icon); }

  testsupport::ScriptedSession session_;
};

TEST_F(V1ChangeDialogTest, ANewLoginNameGoesToTheUserPartAndTheRecord) {
  LogInDemo();
  // The form script is queued here and played when SetConfig opens the dialog below; the boxes
  // queued after it follow the order in which the script raises them.
  session_.Form<TModifyLoginNameFrm>([](TModifyLoginNameFrm& form) {
    EXPECT_EQ(form.NewNameEd->ClassName(), "TEdit");
    EXPECT_EQ(form.CurName->Caption(), "demo");
    // The name "N12" is refused: this first OK raises the BAS0067 error box and leaves the form
    // open for a second try.
    Type(form.NewNameEd, "N12");
    Type(form.ConfNewNameEd, "N12");
    Click(form.OkBtn);  // a user number's form
    // The confirmation differs from the name only by the spaces round it and is accepted; the
    // request below carries the name without them.
    form.NewNameEd->SetText("alice");
    form.ConfNewNameEd->SetText(" alice ");
    Click(form.OkBtn);
    // After the accepted change the status bar holds no text.
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
  });
  Box("BAS0067", platform::MB_ICONERROR);
  Box("BAS0066", platform::MB_ICONINFORMATION);
  char err[QVBASE_ERR_SIZE];
  ASSERT_EQ(SetConfig(2, err), 0) << err;
  // Calls minus one is the index of the last Comm call, the change request SetConfig just sent.
  const int call = Bank::Calls(com_ordinal::Comm) - 1;
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "CODE"), "NTMDFLGN");
  // After a bracketed header of the code with an X, each field is written as NAME=value followed
  // by " ;".
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "REQUEST"),
            "[NTMDFLGNX]\r\nLGNNAM=demo ;NEWLGN=alice ;\r\n");
  EXPECT_EQ(Info().UserInfo.GetLoginName(), "alice");
  EXPECT_EQ(Record().m_LoginName, "alice");
  // A name change leaves the stored password alone.
  EXPECT_EQ(Record().m_Password, "31415926");
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ChangeDialogTest, ANewOnlinePasswordGoesToTheUserPartAndTheRecord) {
  LogInDemo();
  session_.Form<TOnlinePwdModifyFrm>([](TOnlinePwdModifyFrm& form) {
    EXPECT_EQ(form.PwdEd->ClassName(), "TEdit");
    Type(form.PwdEd, "31415926");
    Type(form.NewPwdEd, kNewSecret);
    Type(form.ConfNewPwdEd, "24681358");
    // The confirmation differs in its last digit, so this OK raises BAS0077 and the form stays
    // open; once the confirmation is corrected, the second OK succeeds with BAS0079.
    Click(form.OkBtn);
    form.ConfNewPwdEd->SetText(kNewSecret);
    Click(form.OkBtn);
  });
  Box("BAS0077", platform::MB_ICONERROR);
  Box("BAS0079", platform::MB_ICONINFORMATION);
  char err[QVBASE_ERR_SIZE];
  ASSERT_EQ(SetConfig(3, err), 0) << err;
  const int call = Bank::Calls(com_ordinal::Comm) - 1;
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "CODE"), "NTMDFPWD");
  // The request holds the old password as typed and the new one in clear text.
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "REQUEST"),
            "[NTMDFPWDX]\r\nLGNNAM=demo ;LGNPWD=31415926 ;NEWPWD=24681357 ;\r\n");
  EXPECT_EQ(Info().UserInfo.GetOnlinePwd(), kNewSecret);
  EXPECT_EQ(Record().m_Password, kNewSecret);
  EXPECT_EQ(Record().m_LoginName, "demo");
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ChangeDialogTest, ARefusedChangeShowsTheBanksTextAndChangesNothing) {
  LogInDemo();
  // The bank's next answer is a failure that carries its own text, and the dialog shows that text
  // unchanged in an error box instead of a coded message.
  Bank::FailNext("ORD=22 ;FAULT=ERROR ;TEXT=NCB2001 refused ;");
  session_.Form<TOnlinePwdModifyFrm>([](TOnlinePwdModifyFrm& form) {
    Type(form.PwdEd, "31415926");
    Type(form.NewPwdEd, kNewSecret);
    Type(form.ConfNewPwdEd, kNewSecret);
    Click(form.OkBtn);
    // A refused change writes nothing to the status bar, and the form stays open until Cancel.
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
    Click(form.CancelBtn);
  });
  session_.Box("NCB2001 refused", platform::MB_OK | platform::MB_ICONERROR);
  char err[QVBASE_ERR_SIZE];
  // Cancelling after the refusal ends as a cancellation, -7, and neither credential changes.
  EXPECT_EQ(SetConfig(3, err), -7);
  EXPECT_EQ(Info().UserInfo.GetOnlinePwd(), "");
  EXPECT_EQ(Record().m_Password, "31415926");
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ChangeDialogTest, TheCardChangesItsPinOrTheDialogStaysOpen) {
  install_.WithCard(kCardNumber, kEightDigitPin);
  qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
  // The PIN dialog needs a certificate login; the launcher test shows -6 without one.
  Info().UserInfo.SetCertLogin(true);
  session_.Form<TIDCardPwdModifyFrm>([](TIDCardPwdModifyFrm& form) {
    EXPECT_EQ(form.oldPwdEd->ClassName(), "TEdit");
    Type(form.oldPwdEd, "97531864");  // the card refuses a wrong old PIN
    Type(form.newPwdEd, kNewSecret);
    Type(form.confNewPwdEd, kNewSecret);
    Click(form.OkBtn);
    // The wrong old PIN leaves the modal result at 0, so the dialog stays open and the same form
    // retries with the right PIN.
    EXPECT_EQ(form.ModalResult(), 0);
    form.oldPwdEd->SetText(kEightDigitPin);
    Click(form.OkBtn);
  });
  Box("BAS0060", platform::MB_ICONERROR);
  Box("BAS0059", platform::MB_ICONINFORMATION);
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(4, err), 0) << err;
  outsidebuffers::QVCryptShortError cardErr;
  // Asks the card itself whether it now takes the new PIN, beyond the dialog's own success box.
  EXPECT_TRUE(CurrentThreadObjects().crypt.Required().pCheckCardPwd(true, kNewSecret, cardErr.data()));
  // A later login of type "-1" presents the PIN the card now takes.
  EXPECT_EQ(Record().m_CardPassword, kNewSecret);
  EXPECT_TRUE(session_.Done());
}

// The launchers' own texts are the edition's literals; the host reads the coded ones.
TEST_F(V1ChangeDialogTest, LaunchersAnswerWithTheLiterals) {
  LogInDemo();
  // Without a certificate login the card-PIN launcher answers -6, and no form script is queued for
  // it.
  Info().UserInfo.SetCertLogin(false);
  std::string text;
  EXPECT_EQ(ShowIDCardPwdModify(text), -6);
  EXPECT_EQ(text, MessageOf("BAS0007"));
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(4, err), -6);
  // The host's text is the code, a space and the literal message, while the launcher's own text is
  // the message alone.
  EXPECT_EQ(err, "BAS0007 " + MessageOf("BAS0007"));

  session_.Form<TModifyLoginNameFrm>([](TModifyLoginNameFrm& form) { vcl::user::CloseBox(&form); });
  // Closing by the close box is a cancellation: the launcher writes BAS0069's text, yet SetConfig
  // reports BAS0008 for the same outcome.
  EXPECT_EQ(ShowModifyLoginName("demo", text), -7);
  EXPECT_EQ(text, MessageOf("BAS0069"));
  session_.Form<TOnlinePwdModifyFrm>([](TOnlinePwdModifyFrm& form) { vcl::user::CloseBox(&form); });
  EXPECT_EQ(SetConfig(3, err), -7);
  EXPECT_EQ(err, "BAS0008 " + MessageOf("BAS0008"));
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1ChangeDialogTest, TheContactTipsNoticeIsTheLiteralAroundTheUserAndLoginName) {
  // The second text has nothing before the parenthesis, and the notice still embeds it whole.
  for (const std::string text : {"Alice(alice)", "(alice)"}) {
    SCOPED_TRACE(text);
    const std::unique_ptr<TContactTipFrm> tip(vcl::Create<TContactTipFrm>(vcl::Application, text));
    EXPECT_EQ(tip->NoteLb->ClassName(), "TLabel");
    EXPECT_EQ(tip->NoteLb->Caption(), MessageOf("BAS0054", text));
    // The text sits in the notice in double quotes, with a space on each side.
    EXPECT_NE(tip->NoteLb->Caption().find(" \"" + text + "\" "), std::string::npos);
  }
}

}  // namespace
