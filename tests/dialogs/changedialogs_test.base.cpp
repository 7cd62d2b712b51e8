// The login-name, online-password and card-PIN dialogs on a whole installation against the
// scripted bank and the soft card, played by the scripted session: the order of their checks
// (the message and the edit that gets the focus), the numeric rules, what they send and store
// after success, what a refusal of the bank or the card leaves, SetConfig's types 2 to 4 through
// the launcher table; and the contact tip.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "components/qvbitbtn.h"
#include "components/qvedit.h"
#include "components/qvlabel.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/launchertable.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinepwdmodify.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/login_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

namespace com_ordinal = qvcomtest::ordinal;
using login_test::Bank;
using login_test::kEightDigitPin;
using vcl::user::Click;
using vcl::user::Type;

// Passwords that pass the dialogs' rules: eight digits, no simple run.
constexpr char kNewSecret[] = "24681357";
constexpr char kWrappingSecret[] = "90123456";
// The bank's users with one whose online password passes them.
const std::string kUsersWithDigitPassword =
    std::string(login_test::kUsers) +
    "LGNNAM=digits ;LGNPWD=11223344 ;USRNAM=Digit User ;USRNBR=U0005 ;USRTYP=A ;\n";

class ChangeDialogTest : public login_test::LoginTest {
 protected:
  ChangeDialogTest() {
    UseBank(login_test::kCards, login_test::kBankTime, kUsersWithDigitPassword);
    install_.WithCard(login_test::kCardNumber, kEightDigitPin);
    qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str());
    Start();
    launchertable::Fill();
  }

  // An error box with MessageOf(code, parameter), or with a text that is no code.
  void ErrorBox(const std::string& code, const std::string& parameter = {}) {
    session_.Box(GetMessageText(MessageOf(code, parameter), false), platform::MB_OK | platform::MB_ICONERROR);
  }
  void InfoBox(const std::string& code) {
    session_.Box(GetMessageText(code, true), platform::MB_OK | platform::MB_ICONINFORMATION);
  }

  // The dialog's name of the control that has the focus.
  static std::string Focused(const vcl::TCustomForm& form) {
    return form.ActiveControl() != nullptr ? form.ActiveControl()->Name() : "";
  }

  testsupport::ScriptedSession session_;
};

// One refusal: the texts typed into the edits, in the dialog's order, the message it shows and
// the edit that gets the focus.
struct Refusal {
  const char* name;
  std::vector<std::string> typed;
  std::string code;
  std::string parameter;
  std::string focused;
};

// The dialog's refusals of its fields, then the strict rule's refusals of a new secret (typed
// twice after old), the focus in newEdit.
std::vector<Refusal> WithStrictRule(std::vector<Refusal> cases, const std::string& old,
                                    const std::string& newEdit) {
  const struct {
    const char* name;
    const char* secret;
    const char* code;
    const char* parameter;
  } notStrict[] = {
      {"eight equal", "88888888", "QVMF007", ""}, {"ascending", "12345678", "QVMF007", ""},
      {"descending", "87654321", "QVMF007", ""},  {"seven digits", "1234567", "QVMF006", "8"},
      {"a letter", "1357246a", "QVMF006", "8"},
  };
  for (const auto& n : notStrict) {
    cases.push_back({n.name, {old, n.secret, n.secret}, n.code, n.parameter, newEdit});
  }
  return cases;
}

TEST_F(ChangeDialogTest, TheLoginNameDialogRefusesInItsOrderAndSendsNothing) {
  const std::vector<Refusal> cases = {
      {"no new name", {"", "alice"}, "BAS0061", "", "NewNameEd"},
      {"blanks only", {"   ", "alice"}, "BAS0061", "", "NewNameEd"},
      {"no confirmation", {"alice", ""}, "BAS0062", "", "ConfNewNameEd"},
      {"different", {"alice", "alicia"}, "BAS0063", "", "NewNameEd"},
      // The typed names are trimmed, the current one taken as shown.
      {"the current name", {" demo ", "demo"}, "BAS0064", "", "NewNameEd"},
      {"N alone", {"N", "N"}, "BAS0067", "", "NewNameEd"},
      {"N and digits", {"N12345", "N12345"}, "BAS0067", "", "NewNameEd"},
      {"a comma", {"al,ice", "al,ice"}, "BAS0068", "", "NewNameEd"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    std::string focused;
    session_.Form<TModifyLoginNameFrm>([&](TModifyLoginNameFrm& form) {
      Type(form.NewNameEd, c.typed[0]);
      Type(form.ConfNewNameEd, c.typed[1]);
      Click(form.OkBtn);
      focused = Focused(form);
      Click(form.CancelBtn);
    });
    ErrorBox(c.code, c.parameter);
    std::string err;
    EXPECT_EQ(ShowModifyLoginName("demo", err, nullptr), -7);
    EXPECT_EQ(focused, c.focused);
  }
  EXPECT_EQ(Bank::Calls(com_ordinal::Comm), 0);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, SetConfigChangesTheLoginNameAtTheBankAndInTheSession) {
  LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234");
  const int before = Bank::Calls(com_ordinal::Comm);
  // Only an upper-case N followed by digits alone is a user number's form.
  const std::vector<std::string> names = {"n12345", "N12A", "NA1", "alice"};
  std::string current = "demo";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    session_.Form<TModifyLoginNameFrm>([&](TModifyLoginNameFrm& form) {
      EXPECT_EQ(form.CurName->Caption(), current);
      Type(form.NewNameEd, name);
      Type(form.ConfNewNameEd, " " + name + " ");
      Click(form.OkBtn);
      EXPECT_EQ(form.StatusBar->SimpleText(), "");
    });
    InfoBox("BAS0066");
    char err[QVBASE_ERR_SIZE];
    ASSERT_EQ(SetConfig(2, err), 0) << err;
    const int call = Bank::Calls(com_ordinal::Comm) - 1;
    EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "KIND"), "2002");
    EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "CODE"), "NTMDFLGN");
    EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "REQUEST"),
              "[NTMDFLGNX]\r\nLGNNAM=" + current + " ;NEWLGN=" + name + " ;\r\n");
    EXPECT_EQ(g_SysInfo->UserInfo.GetLoginName(), name);
    current = name;
  }
  EXPECT_EQ(Bank::Calls(com_ordinal::Comm), before + static_cast<int>(names.size()));
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, TheOnlinePasswordDialogRefusesInItsOrderAndSendsNothing) {
  const std::vector<Refusal> cases = WithStrictRule(
      {
          {"no old password", {"", kNewSecret, kNewSecret}, "BAS0074", "", "PwdEd"},
          {"no new password", {"11223344", " ", kNewSecret}, "BAS0075", "", "NewPwdEd"},
          {"no confirmation", {"11223344", kNewSecret, ""}, "BAS0076", "", "ConfNewPwdEd"},
          {"different", {"11223344", kNewSecret, "24681358"}, "BAS0077", "", "NewPwdEd"},
      },
      "11223344", "NewPwdEd");
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    std::string focused;
    session_.Form<TOnlinePwdModifyFrm>([&](TOnlinePwdModifyFrm& form) {
      Type(form.PwdEd, c.typed[0]);
      Type(form.NewPwdEd, c.typed[1]);
      Type(form.ConfNewPwdEd, c.typed[2]);
      Click(form.OkBtn);
      focused = Focused(form);
      Click(form.CancelBtn);
    });
    ErrorBox(c.code, c.parameter);
    std::string err;
    EXPECT_EQ(ShowOnlinePwdModify("demo", err), -7);
    EXPECT_EQ(focused, c.focused);
  }
  EXPECT_EQ(Bank::Calls(com_ordinal::Comm), 0);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, SetConfigChangesTheOnlinePasswordAtTheBankAndInTheSession) {
  LogIn("LGNTYP=0 ;LGNNAM=digits ;LGNPWD=11223344");
  // A run that wraps from 9 to 0 is not simple.
  session_.Form<TOnlinePwdModifyFrm>([&](TOnlinePwdModifyFrm& form) {
    Type(form.PwdEd, "11223344");
    Type(form.NewPwdEd, kWrappingSecret);
    Type(form.ConfNewPwdEd, kWrappingSecret);
    Click(form.OkBtn);
  });
  InfoBox("BAS0079");
  char err[QVBASE_ERR_SIZE];
  ASSERT_EQ(SetConfig(3, err), 0) << err;
  const int call = Bank::Calls(com_ordinal::Comm) - 1;
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "KIND"), "2002");
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "CODE"), "NTMDFPWD");
  EXPECT_EQ(Bank::Field(com_ordinal::Comm, call, "REQUEST"),
            "[NTMDFPWDX]\r\nLGNNAM=digits ;LGNPWD=11223344 ;NEWPWD=90123456 ;\r\n");
  EXPECT_EQ(g_SysInfo->UserInfo.GetOnlinePwd(), kWrappingSecret);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, ARefusedChangeKeepsTheInputsAndChangesNothing) {
  LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234");
  Bank::FailNext("ORD=22 ;FAULT=ERROR ;TEXT=NCB2001 refused ;");
  session_.Form<TModifyLoginNameFrm>([&](TModifyLoginNameFrm& form) {
    Type(form.NewNameEd, "alice");
    Type(form.ConfNewNameEd, "alice");
    Click(form.OkBtn);
    EXPECT_EQ(form.NewNameEd->Text(), "alice");
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
    Click(form.CancelBtn);
  });
  ErrorBox("NCB2001 refused");
  std::string err;
  EXPECT_EQ(ShowModifyLoginName("demo", err, nullptr), -7);
  EXPECT_EQ(g_SysInfo->UserInfo.GetLoginName(), "demo");

  session_.Form<TOnlinePwdModifyFrm>([&](TOnlinePwdModifyFrm& form) {
    Type(form.PwdEd, "11223344");
    Type(form.NewPwdEd, kNewSecret);
    Type(form.ConfNewPwdEd, kNewSecret);
    Click(form.OkBtn);
    EXPECT_EQ(form.NewPwdEd->Text(), kNewSecret);
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
    Click(form.CancelBtn);
  });
  ErrorBox("NCB2001 refused");
  EXPECT_EQ(ShowOnlinePwdModify("demo", err), -7);
  EXPECT_EQ(g_SysInfo->UserInfo.GetOnlinePwd(), "demo1234");
  EXPECT_TRUE(session_.Done());
}

// An old password that would add a field to the request, or break its line, is refused before
// anything is sent and never reaches the log.
TEST_F(ChangeDialogTest, AnOldPasswordThatWouldAddAFieldIsNeverSent) {
  LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234");
  const int before = Bank::Calls(com_ordinal::Comm);
  for (const std::string old : {"1 ;X=Y9", "1\r\nX=Y9"}) {
    SCOPED_TRACE(old);
    session_.Form<TOnlinePwdModifyFrm>([&](TOnlinePwdModifyFrm& form) {
      // Put there without leaving the edit, whose own check would warn.
      Click(form.NewPwdEd);
      form.PwdEd->SetText(old);
      Type(form.NewPwdEd, kNewSecret);
      Type(form.ConfNewPwdEd, kNewSecret);
      Click(form.OkBtn);
      Click(form.CancelBtn);
    });
    ErrorBox(platform::GbkText("请求消息包含非法字符！"));
    std::string err;
    EXPECT_EQ(ShowOnlinePwdModify("demo", err), -7);
    EXPECT_FALSE(Logged("X=Y9"));
  }
  EXPECT_EQ(Bank::Calls(com_ordinal::Comm), before);
  EXPECT_EQ(g_SysInfo->UserInfo.GetOnlinePwd(), "demo1234");
  EXPECT_TRUE(session_.Done());
}

// Leaving the old password or PIN: four digits warn and take the focus back; leaving it empty
// or towards Cancel says nothing.
TEST_F(ChangeDialogTest, LeavingTheOldSecretChecksItsFormUnlessTowardsCancel) {
  struct Dialog {
    const char* formClass;
    std::function<vcl::TCustomForm*()> open;
    const char* oldEdit;
    const char* nextEdit;
  };
  const std::vector<Dialog> dialogs = {
      {"TOnlinePwdModifyFrm", [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); }, "PwdEd",
       "NewPwdEd"},
      {"TIDCardPwdModifyFrm", [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); }, "oldPwdEd",
       "newPwdEd"},
  };
  for (const Dialog& d : dialogs) {
    SCOPED_TRACE(d.formClass);
    const auto control = [](vcl::TCustomForm& form, const char* name) {
      return dynamic_cast<vcl::TWinControl*>(form.FindComponent(name));
    };
    std::vector<std::string> focused;
    session_.Form(d.formClass, [&](vcl::TCustomForm& form) {
      Type(control(form, d.oldEdit), "1234");
      Click(control(form, d.nextEdit));
      focused.push_back(Focused(form));
      Click(control(form, "CancelBtn"));
    });
    ErrorBox("QVMF006", "8");
    session_.Form(d.formClass, [&](vcl::TCustomForm& form) {
      Click(control(form, d.nextEdit));
      focused.push_back(Focused(form));
      Type(control(form, d.oldEdit), "1234");
      Click(control(form, "CancelBtn"));
    });
    for (int i = 0; i < 2; ++i) {
      const std::unique_ptr<vcl::TCustomForm> form(d.open());
      EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
    }
    EXPECT_EQ(focused, (std::vector<std::string>{d.oldEdit, d.nextEdit}));
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, TheCardChangesItsPinOrTheDialogStaysOpen) {
  LogIn(std::string("LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=") + kEightDigitPin);
  const std::vector<Refusal> refusals = WithStrictRule(
      {
          {"no old PIN", {"", kNewSecret, kNewSecret}, "BAS0055", "", "oldPwdEd"},
          {"no new PIN", {kEightDigitPin, "", kNewSecret}, "BAS0056", "", "newPwdEd"},
          {"no confirmation", {kEightDigitPin, kNewSecret, ""}, "BAS0057", "", "confNewPwdEd"},
          {"different", {kEightDigitPin, kNewSecret, "24681358"}, "BAS0058", "", "newPwdEd"},
          // The card refuses a wrong old PIN.
          {"wrong old PIN", {"97531864", kNewSecret, kNewSecret}, "BAS0060", "", ""},
      },
      kEightDigitPin, "newPwdEd");
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    std::string focused;
    session_.Form<TIDCardPwdModifyFrm>([&](TIDCardPwdModifyFrm& form) {
      form.oldPwdEd->SetText(c.typed[0]);
      Type(form.newPwdEd, c.typed[1]);
      Type(form.confNewPwdEd, c.typed[2]);
      Click(form.OkBtn);
      focused = Focused(form);
      Click(form.CancelBtn);
    });
    ErrorBox(c.code, c.parameter);
    char err[QVBASE_ERR_SIZE];
    EXPECT_EQ(SetConfig(4, err), -7);
    if (!c.focused.empty()) {
      EXPECT_EQ(focused, c.focused);
    }
  }
  // A run that wraps from 9 to 0 is not simple.
  session_.Form<TIDCardPwdModifyFrm>([&](TIDCardPwdModifyFrm& form) {
    Type(form.oldPwdEd, kEightDigitPin);
    Type(form.newPwdEd, kWrappingSecret);
    Type(form.confNewPwdEd, kWrappingSecret);
    Click(form.OkBtn);
  });
  InfoBox("BAS0059");
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(4, err), 0) << err;
  std::array<char, 128> cardErr{};
  EXPECT_TRUE(g_QVCrypt->pCheckCardPwd(true, kWrappingSecret, cardErr.data()));
  // A later login with the stored credentials presents the PIN the card now takes.
  EXPECT_EQ(g_SysInfo->UserInfo.GetIccPwd(), kWrappingSecret);
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, SetConfigAsksForASessionOrACardFirstAndCountsTheCloseBoxAsCancel) {
  char err[QVBASE_ERR_SIZE];
  // Offline (and before any login) there is no session for types 2 and 3.
  g_SysInfo->UserInfo.SetStatus(2);
  for (const int type : {2, 3}) {
    EXPECT_EQ(SetConfig(type, err), -4) << type;
    EXPECT_EQ(std::string(err).substr(0, 7), "BAS0001") << type;
  }
  g_SysInfo->UserInfo.SetStatus(0);
  LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234");
  // A password user has no card PIN to change.
  EXPECT_EQ(SetConfig(4, err), -6);
  EXPECT_EQ(std::string(err), FormatCodedMessage("BAS0007"));
  std::string launcherErr;
  EXPECT_EQ(ShowIDCardPwdModify(launcherErr), -6);
  EXPECT_EQ(launcherErr, GetMessageText("BAS0007", false));

  session_.Form<TModifyLoginNameFrm>([](TModifyLoginNameFrm& form) { vcl::user::CloseBox(&form); });
  session_.Form<TOnlinePwdModifyFrm>([](TOnlinePwdModifyFrm& form) { vcl::user::CloseBox(&form); });
  for (const int type : {2, 3}) {
    EXPECT_EQ(SetConfig(type, err), -7) << type;
    EXPECT_EQ(std::string(err), FormatCodedMessage("BAS0008")) << type;
  }
  g_SysInfo->UserInfo.SetCertLogin(true);
  session_.Form<TIDCardPwdModifyFrm>([](TIDCardPwdModifyFrm& form) { vcl::user::CloseBox(&form); });
  EXPECT_EQ(SetConfig(4, err), -7);
  EXPECT_EQ(std::string(err), FormatCodedMessage("BAS0008"));
  EXPECT_TRUE(session_.Done());
}

TEST_F(ChangeDialogTest, TheContactTipNamesTheUserAndLoginName) {
  for (const std::string text : {"Alice(alice)", "(alice)"}) {
    SCOPED_TRACE(text);
    const std::unique_ptr<TContactTipFrm> tip(vcl::Create<TContactTipFrm>(vcl::Application, text));
    EXPECT_EQ(tip->NoteLb->Caption(), GetMessageText("BAS0054  ;" + text, false));
    EXPECT_NE(tip->NoteLb->Caption().find(text), std::string::npos);
    EXPECT_TRUE(tip->ErrorList().empty());
  }
}

}  // namespace
