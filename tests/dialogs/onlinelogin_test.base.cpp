// The online login dialog through the host API's login roads, on a whole installation with the
// secure field's stand-in registered, played by the scripted session against the scripted bank:
// the preparation (names of the card, the remembered name, a failure and a new preparation after
// a server change), the field checks and the click's order, password and card logins, the
// release of the prepared channel, and the roads that open the dialog.
#include "dialogs/onlinelogin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bridges/globals.h"
#include "components/qvbitbtn.h"
#include "components/qvcomboboxex.h"
#include "components/qvedit.h"
#include "components/qvlabel.h"
#include "components/qvshieldpad.h"
#include "components/qvspeedbutton.h"
#include "core/qvproperty.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/launchertable.h"
#include "dialogs/modifyloginname.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/com.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "session/alivethread.h"
#include "sysinfo/appregistry.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/login_fixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "util/sysutil.h"
#include "vcl/input.h"

namespace {

namespace crypt_ordinal = qvcrypt_test::ordinal;
using vcl::user::Click;
using vcl::user::Press;
using vcl::user::Type;

constexpr char kOnlineCardPin[] = "27182818";
constexpr char kPassword[] = "31415926";
constexpr char kNoConnection[] = "NCB0101 Cannot connect to the server.";
constexpr char kOnlineUsers[] =
    "LGNNAM=demo ;LGNPWD=31415926 ;USRNAM=Demo User ;USRNBR=U0001 ;USRTYP=A ;\n"
    "LGNNAM=ToyBox ;LGNPWD=31415926 ;USRNAM=Toy User ;USRNBR=U0005 ;USRTYP=A ;\n"
    "LGNNAM=carddemo ;LGNPWD=31415926 ;ICCNBR=6229000000000001 ;USRNAM=Card User ;USRNBR=U0002 ;USRTYP=A ;\n"
    "LGNNAM=cardtwo ;LGNPWD=31415926 ;ICCNBR=6229000000000001 ;USRNAM=Card Two ;USRNBR=U0006 ;USRTYP=A ;\n"
    "LGNNAM=cardthree ;LGNPWD=31415926 ;ICCNBR=6229000000000001 ;USRNAM=Card Three ;USRNBR=U0007 ;USRTYP=A "
    ";\n"
    "LGNNAM=N0009 ;LGNPWD=31415926 ;USRNAM=New User ;USRNBR=N0009 ;USRTYP=A ;\n";

class OnlineLoginTest : public login_test::LoginTest {
 protected:
  OnlineLoginTest() {
    UseBank(login_test::kCards, login_test::kBankTime, kOnlineUsers);
    install_.WithReferenceFiles();
    Start();
    launchertable::Fill();
  }

  void WithCard() {
    install_.WithCard(login_test::kCardNumber, kOnlineCardPin);
    qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str());
  }
  static void Remember(const std::string& name, const char* certLogin) {
    STLUtil::StringMap values{{"LoginName", name}};
    if (certLogin != nullptr) values["CertLogin"] = certLogin;
    ASSERT_TRUE(WriteAppRegistry("User", values));
  }
  void ErrorBox(const std::string& text) {
    session_.Box(GetMessageText(text, false), platform::MB_OK | platform::MB_ICONERROR);
  }
  // The dialog once its preparation has run, then script.
  void Dialog(std::function<void(TOnlineLoginFrm&)> script) {
    session_.Form<TOnlineLoginFrm>([script](TOnlineLoginFrm& form) {
      vcl::user::Wait(50);
      script(form);
    });
  }
  static void Cancel(TOnlineLoginFrm& form) { Click(form.ExitBtn); }
  // The name and password typed, the login button clicked.
  static void LogOn(TOnlineLoginFrm& form, const char* name, const char* password) {
    form.LgnNamCbx->SetText(name);
    Type(form.LgnPwdEd, password);
    Click(form.LoginBtn);
  }
  static login_test::Answer Road(const char* params = "LGNTYP=1") { return LogIn(params); }
  static int Released() { return qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE); }

  testsupport::ScriptedSession session_;
  // The dialog's timers run on the loop clock: a wait for the after-show step takes no time.
  testsupport::LoopClock clock_;
};

TEST_F(OnlineLoginTest, ThePreparationFillsTheNamesOfTheCardAndSelectsTheRememberedOne) {
  WithCard();
  struct Case {
    const char* remembered;
    const char* selected;
  };
  // Absent first: nothing has written the value yet.
  for (const Case& c : {Case{nullptr, "carddemo"}, Case{"cardtwo", "cardtwo"}, Case{"nobody", "carddemo"}}) {
    SCOPED_TRACE(c.remembered == nullptr ? "absent" : c.remembered);
    if (c.remembered != nullptr) Remember(c.remembered, "Y");
    Dialog([&](TOnlineLoginFrm& form) {
      EXPECT_EQ(form.LgnNamCbx->Items()->Count(), 3);
      EXPECT_EQ(form.LgnNamCbx->Text(), c.selected);
      EXPECT_EQ(form.ActiveControl(), form.LgnPwdEd);
      EXPECT_TRUE(form.IccPwdEd->Visible());
      EXPECT_EQ(form.Height(), 210);
      EXPECT_EQ(form.PreparedServer, login_test::kServer);
      EXPECT_EQ(form.ResultMessage, "BAS0069");
      Cancel(form);
    });
    const login_test::Answer answer = Road();
    EXPECT_EQ(answer.code, -7);
    EXPECT_EQ(answer.err, FormatCodedMessage("BAS0008"));
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(OnlineLoginTest, APasswordUserFindsTheLastNameTypedInOnlyAfterAPasswordLogin) {
  struct Case {
    const char* certLogin;
    const char* shown;
    bool capitals = false;  // the values' names written in capitals ("LOGINNAME")
  };
  for (const Case& c : {Case{"N", "abc"}, Case{"Y", ""}, Case{nullptr, ""}, Case{"N", "abc", true}}) {
    SCOPED_TRACE(std::string(c.certLogin == nullptr ? "missing" : c.certLogin) + (c.capitals ? " in capitals" : ""));
    ASSERT_TRUE(WriteAppRegistry("User", {{"LoginName", ""}, {"CertLogin", ""}}));
    Remember("abc", c.certLogin);
    if (c.capitals) install_.CapitaliseNames("User");
    Dialog([&](TOnlineLoginFrm& form) {
      EXPECT_EQ(form.LgnNamCbx->Text(), c.shown);
      EXPECT_FALSE(form.IccPwdEd->Visible());
      EXPECT_FALSE(form.IccPwdLb->Visible());
      EXPECT_EQ(form.LoginBtn->Top(), 100);
      EXPECT_EQ(form.Height(), 180);
      // The switch toggles the view and the session's card flag.
      Click(form.LgnTyp);
      EXPECT_TRUE(g_SysInfo->UserInfo.GetCertLogin());
      EXPECT_EQ(form.ExitBtn->Top(), 124);
      EXPECT_TRUE(form.IccPwdEd->Visible());
      Click(form.LgnTyp);
      EXPECT_FALSE(g_SysInfo->UserInfo.GetCertLogin());
      Cancel(form);
    });
    EXPECT_EQ(Road().code, -7);
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(OnlineLoginTest, AFailedPreparationKeepsItsTextAndAServerChangePreparesAgain) {
  login_test::Bank::FailNext("ORD=1 ;FAULT=NOCONN ;TIMES=1 ;");
  int released = 0;
  Dialog([&](TOnlineLoginFrm& form) {
    EXPECT_EQ(form.ResultMessage, kNoConnection);
    EXPECT_EQ(form.PreparedServer, "");
    EXPECT_EQ(form.LgnNamCbx->Items()->Count(), 0);
    released = Released();
    // Closing the settings prepares again: the empty prepared server differs from any.
    Click(form.btnCommConfig);
    EXPECT_EQ(form.PreparedServer, login_test::kServer);
    EXPECT_EQ(form.ResultMessage, kNoConnection);
    Cancel(form);
  });
  ErrorBox(kNoConnection);
  ErrorBox("NCB0404 No such address.");  // the settings ask the list server, which the bank lacks
  session_.FormEndsWith("TComParmCfgFrm", vcl::mrCancel);
  const login_test::Answer answer = Road("LGNTYP=");
  EXPECT_EQ(answer.code, -7);
  EXPECT_EQ(answer.err, FormatCodedMessage("BAS0008"));
  // The second preparation's channel, released once when the dialog goes.
  EXPECT_EQ(Released(), released + 1);
  EXPECT_TRUE(session_.Done());
}

TEST_F(OnlineLoginTest, TheClickChecksTheSecureFieldsThenTheNameThePasswordAndThePin) {
  struct Case {
    const char* name;
    const char* typedName;
    const char* password;
    const char* pin;  // typed after switching to the card view; null: the password-only view
    std::string box;  // empty: none
    int32_t status = 0;
  };
  const std::string tooShort = "QVMF006  ;8";
  // Each case also fails every check after the one it names: the order decides the box.
  const std::vector<Case> cases = {
      {"seven digits", "", "1234567", nullptr, tooShort},
      {"a letter", "demo", "1234567a", nullptr, tooShort},
      {"an inner blank", "demo", "1234 5678", nullptr, tooShort},
      {"a short PIN", "", "31415926", "2718", tooShort},
      {"an online session", "", "", "", "", 1},
      {"an online session, a short password", "", "1234567", nullptr, tooShort, 1},
      {"no name", " \t ", "", "", "BAS0010"},
      {"no password", "demo", "", "", "BAS0011"},
      {"blanks only", "demo", "   ", nullptr, "BAS0011"},
      {"no PIN", "carddemo", "31415926", "", "BAS0070"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog([&](TOnlineLoginFrm& form) {
      form.LgnNamCbx->SetText(c.typedName);
      Type(form.LgnPwdEd, c.password);
      if (c.pin != nullptr) {
        Click(form.LgnTyp);
        Type(form.IccPwdEd, c.pin);
      }
      g_SysInfo->UserInfo.SetStatus(c.status);
      Press(13);  // Enter runs the click from the field
      EXPECT_EQ(form.ModalResult(), 0);
      g_SysInfo->UserInfo.SetStatus(0);
      // The exit button would run the field's exit check again; the close box cancels.
      vcl::user::CloseBox(&form);
    });
    if (!c.box.empty()) ErrorBox(c.box);
    EXPECT_EQ(Road().code, -7);
    EXPECT_TRUE(session_.Done());
  }
  EXPECT_EQ(login_test::Bank::Calls(15) + login_test::Bank::Calls(22), 0);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
}

TEST_F(OnlineLoginTest, APasswordLoginRecordsTheSessionAndKeepsTheChannel) {
  g_SysInfo->UserInfo.SetStatus(2);  // an offline session, ended by the login
  const int released = Released();
  Dialog([&](TOnlineLoginFrm& form) {
    // The name is the edit text whole: a name ending in "Box" keeps it.
    form.LgnNamCbx->SetText("ToyBox\r\n");
    Type(form.LgnPwdEd, std::string(kPassword) + "5");  // the field keeps eight characters
    Click(form.LoginBtn);
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
    EXPECT_EQ(form.ResultMessage, "");
  });
  const login_test::Answer answer = Road("LGNTYP=00");
  ASSERT_EQ(answer.code, 0) << answer.err;
  const TUserInfo& user = g_SysInfo->UserInfo;
  EXPECT_EQ(user.GetStatus(), 1);
  EXPECT_EQ(user.GetLoginName(), "ToyBox");
  EXPECT_EQ(user.GetOnlinePwd(), kPassword);
  EXPECT_EQ(user.GetIccPwd(), "");
  EXPECT_FALSE(user.GetCertLogin());
  EXPECT_NE(g_AliveThread, nullptr);
  EXPECT_EQ(Released(), released);
  EXPECT_TRUE(session_.Done());
  // The dialog's step map: no application name, no server; the steps' read of the PIN adds it empty.
  ASSERT_EQ(login_test::Bank::Calls(22), 1);
  EXPECT_EQ(login_test::Bank::Field(22, 0, "REQUEST"),
            "[NTUSRLGNX]\r\nDRTFLG=Y ;ICCPWD= ;KEYIDT= ;LGNNAM=ToyBox ;LGNPWD=31415926 ;LGNTYP=N ;RSV49Z=" +
                std::to_string(GetWinVersion()) + " ;\r\n");
  // What the dialog stored logs on silently, and the secret is in no log line.
  const login_test::Answer again = Road("LGNTYP=-1");
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(login_test::Bank::Field(22, 2, "CODE"), "NTUSRLGN");
  EXPECT_FALSE(Logged(kPassword));
}

TEST_F(OnlineLoginTest, ACardLoginRecordsThePinAndARefusedLoginKeepsTheDialogOpen) {
  WithCard();
  Remember("carddemo", "Y");
  Dialog([&](TOnlineLoginFrm& form) {
    Type(form.LgnPwdEd, "27182817");
    Type(form.IccPwdEd, std::string(kOnlineCardPin) + "1");  // the field keeps eight characters
    Click(form.LoginBtn);  // the bank refuses the password: the dialog stays
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_EQ(form.StatusBar->SimpleText(), "");
    form.LgnPwdEd->SetFocus();
    for (int i = 0; i < 8; ++i) Press(8);  // backspaces empty the field
    Type(form.LgnPwdEd, kPassword);
    Click(form.LoginBtn);
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  });
  ErrorBox("NCB1001 Wrong login name or password.");
  const login_test::Answer answer = Road("LGNTYP= 0");
  ASSERT_EQ(answer.code, 0) << answer.err;
  const TUserInfo& user = g_SysInfo->UserInfo;
  EXPECT_EQ(user.GetLoginName(), "carddemo");
  EXPECT_EQ(user.GetIccPwd(), kOnlineCardPin);
  EXPECT_TRUE(user.GetCertLogin());
  EXPECT_EQ(user.GetStatus(), 1);
  EXPECT_TRUE(session_.Done());
  const std::string request = login_test::Bank::Field(15, login_test::Bank::Calls(15) - 1, "REQUEST");
  EXPECT_NE(request.find(" ;LGNNAM=carddemo ;LGNPWD=31415926 ;"), std::string::npos) << request;
  EXPECT_NE(request.find("ICCPWD=27182818 ;"), std::string::npos) << request;
  EXPECT_EQ(request.find("APPNAM="), std::string::npos) << request;
  EXPECT_EQ(request.find("URL="), std::string::npos) << request;
  EXPECT_FALSE(Logged(kOnlineCardPin));
}

TEST_F(OnlineLoginTest, EveryWayOutWithoutALoginReleasesThePreparedChannelOnce) {
  constexpr char kDownloadFailed[] = "NCB2001 download failed";
  struct Case {
    const char* name;
    const char* fault;  // the bank's, for the login
    std::function<void(TOnlineLoginFrm&)> script;
    const char* box;
    int transactions;  // 2: the refused login left its session online, logged out as the dialog goes
  };
  const auto refused = [](const char* password) {
    return [password](TOnlineLoginFrm& form) {
      LogOn(form, "demo", password);
      EXPECT_EQ(form.ModalResult(), 0);
      Cancel(form);
    };
  };
  const std::vector<Case> cases = {
      {"the exit button", nullptr, Cancel, nullptr, 0},
      {"the close box", nullptr, [](TOnlineLoginFrm& form) { vcl::user::CloseBox(&form); }, nullptr, 0},
      {"a refused password", nullptr, refused("27182817"), "NCB1001 Wrong login name or password.", 1},
      {"a failure after the login transaction", "ORD=24 ;FAULT=ERROR ;TEXT=NCB2001 download failed ;",
       refused(kPassword), kDownloadFailed, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int released = Released();
    const int closed = login_test::Bank::Calls(2);
    const int sent = login_test::Bank::Calls(22);
    if (c.fault != nullptr) login_test::Bank::FailNext(c.fault);
    Dialog(c.script);
    if (c.box != nullptr) ErrorBox(c.box);
    const login_test::Answer answer = Road();
    EXPECT_EQ(answer.code, -7);
    EXPECT_TRUE(session_.Done());
    EXPECT_EQ(Released(), released + 1);
    EXPECT_EQ(login_test::Bank::Calls(2), closed + 1);
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
    ASSERT_EQ(login_test::Bank::Calls(22), sent + c.transactions);
    if (c.transactions == 2) {
      EXPECT_EQ(login_test::Bank::Field(22, sent + 1, "CODE"), "NTUSREXT");
    }
  }
}

TEST_F(OnlineLoginTest, ALoginNameStillTheUserNumberIsChangedOrKeptAndTheLoginCompletes) {
  struct Case {
    const char* name;
    bool confirmed;
    const char* stored;
  };
  // Cancelled first: the bank keeps the name it changed.
  for (const Case& c : {Case{"cancelled", false, "N0009"}, Case{"confirmed", true, "alice"}}) {
    SCOPED_TRACE(c.name);
    const int released = Released();
    Dialog([](TOnlineLoginFrm& form) {
      LogOn(form, "N0009", kPassword);
      EXPECT_EQ(form.ModalResult(), vcl::mrOk);
    });
    session_.Form<TModifyLoginNameFrm>([&](TModifyLoginNameFrm& form) {
      EXPECT_EQ(form.CurName->Caption(), "N0009");
      if (!c.confirmed) {
        Click(form.CancelBtn);
        return;
      }
      Type(form.NewNameEd, "alice");
      Type(form.ConfNewNameEd, "alice");
      Click(form.OkBtn);
    });
    if (c.confirmed) session_.Box(GetMessageText("BAS0066", true), platform::MB_OK | platform::MB_ICONINFORMATION);
    const login_test::Answer answer = Road();
    ASSERT_EQ(answer.code, 0) << answer.err;
    EXPECT_TRUE(session_.Done());
    EXPECT_EQ(g_SysInfo->UserInfo.GetLoginName(), c.stored);
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
    EXPECT_EQ(Released(), released);
  }
}

TEST_F(OnlineLoginTest, WhileTheDialogIsOpenAnOfflineSessionStaysAndOtherThreadsAreRefused) {
  g_SysInfo->UserInfo.SetStatus(2);
  Dialog([](TOnlineLoginFrm& form) {
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2);
    login_test::Answer other;
    std::thread([&] { other = Road("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926"); }).join();
    EXPECT_EQ(other.code, -9);
    EXPECT_EQ(other.err, FormatCodedMessage("BAS0013"));
    Cancel(form);
  });
  EXPECT_EQ(Road().code, -7);
  EXPECT_TRUE(session_.Done());
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2);
}

TEST_F(OnlineLoginTest, AServerChangeReleasesThePreparedChannelBeforePreparingTheNewServer) {
  constexpr char kOther[] = "b.example:80";
  const std::string hosts =
      std::string("host=") + login_test::kServer + " ;name=A\r\nhost=" + kOther + " ;name=B";
  SaveSettingsSection("hosts", QVPropertyVector(hosts, " ;", "\r\n"));
  int released = 0;
  Dialog([&](TOnlineLoginFrm& form) {
    released = Released();
    const int routes = login_test::Bank::Calls(1);
    const int closed = login_test::Bank::Calls(2);
    Click(form.btnCommConfig);  // the same server: nothing prepared, nothing released
    EXPECT_EQ(login_test::Bank::Calls(1), routes);
    EXPECT_EQ(Released(), released);
    Click(form.btnCommConfig);  // the other one
    EXPECT_EQ(Released(), released + 1);
    EXPECT_EQ(login_test::Bank::Calls(2), closed + 1);
    ASSERT_EQ(login_test::Bank::Calls(1), routes + 1);
    EXPECT_EQ(login_test::Bank::Field(1, routes, "PARAMS"), std::string("APPNAM=QVDemo ;URL=") + kOther);
    EXPECT_EQ(form.PreparedServer, kOther);
    Cancel(form);
  });
  for (const int server : {0, 1}) {
    ErrorBox("NCB0404 No such address.");  // the settings ask the list server, which the bank lacks
    session_.Form<TComParmCfgFrm>([server](TComParmCfgFrm& form) {
      vcl::user::Choose(form.cbxServers, server);
      Click(form.OkBtn);
    });
  }
  EXPECT_EQ(Road().code, -7);
  EXPECT_TRUE(session_.Done());
  EXPECT_EQ(Released(), released + 2);
}

TEST_F(OnlineLoginTest, LeavingASecureFieldWithABadValueTakesTheFocusBackAndTheCloseBoxStillCancels) {
  for (const bool pin : {false, true}) {
    SCOPED_TRACE(pin ? "PIN" : "password");
    Dialog([pin](TOnlineLoginFrm& form) {
      if (pin) Click(form.LgnTyp);
      TQVShieldpad* field = pin ? form.IccPwdEd : form.LgnPwdEd;
      Type(field, "1234567");
      Click(form.ExitBtn);  // the click is lost: the exit check took the focus back
      EXPECT_EQ(form.ActiveControl(), field);
      EXPECT_FALSE(form.InputValid);
      EXPECT_EQ(form.ModalResult(), 0);
      vcl::user::CloseBox(&form);
    });
    ErrorBox("QVMF006  ;8");
    EXPECT_EQ(Road().code, -7);
    EXPECT_TRUE(session_.Done());
  }
}

TEST_F(OnlineLoginTest, AHiddenBadPinStopsTheClickUnlessEnterComesFromTheExitButton) {
  Dialog([](TOnlineLoginFrm& form) {
    Click(form.LgnTyp);
    Type(form.IccPwdEd, "2718");
    Click(form.LgnTyp);  // the password-only view hides the field, which runs its exit check
    form.LgnNamCbx->SetText("demo");
    Type(form.LgnPwdEd, kPassword);
    Click(form.LoginBtn);  // the hidden field refuses; the focus stays on the button
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_EQ(form.ActiveControl(), form.LoginBtn);
    // Enter on the exit button skips the secure fields' checks; the login it runs stays done.
    form.ExitBtn->SetFocus();
    Press(13);
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  });
  ErrorBox("QVMF006  ;8");
  ErrorBox("QVMF006  ;8");
  const login_test::Answer answer = Road();
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_TRUE(session_.Done());
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
  EXPECT_EQ(g_SysInfo->UserInfo.GetIccPwd(), "");
  EXPECT_NE(g_AliveThread, nullptr);
}

TEST_F(OnlineLoginTest, EnterOnTheFocusedLoginButtonLogsInOnce) {
  Dialog([](TOnlineLoginFrm& form) {
    form.LgnNamCbx->SetText("demo");
    Type(form.LgnPwdEd, "27182817");
    form.LoginBtn->SetFocus();
    Press(13);
    EXPECT_EQ(form.ModalResult(), 0);
    EXPECT_EQ(login_test::Bank::Calls(22), 1);
    Cancel(form);
  });
  ErrorBox("NCB1001 Wrong login name or password.");
  EXPECT_EQ(Road().code, -7);
  EXPECT_TRUE(session_.Done());
}

TEST_F(OnlineLoginTest, TheRoadsOpenTheDialogAndAnswerMinusNineWithItsMessageOrTheMissingFieldsName) {
  // No login type, and "-1" with no stored password (right after the initialisation).
  for (const char* params : {"PARENT=0x10", "LGNTYP=-1"}) {
    SCOPED_TRACE(params);
    Dialog(Cancel);
    const login_test::Answer answer = Road(params);
    EXPECT_EQ(answer.code, -7);
    EXPECT_EQ(answer.err, FormatCodedMessage("BAS0008"));
    EXPECT_TRUE(session_.Done());
  }
  // Another result than OK or Cancel: -9 with the dialog's message, the failed preparation's.
  login_test::Bank::FailNext("ORD=1 ;FAULT=NOCONN ;TIMES=1 ;");
  Dialog([](TOnlineLoginFrm& form) { form.SetModalResult(vcl::mrAbort); });
  ErrorBox(kNoConnection);
  const login_test::Answer other = Road();
  EXPECT_EQ(other.code, -9);
  EXPECT_EQ(other.err, kNoConnection);
  EXPECT_TRUE(session_.Done());

  const std::string key = std::string("CLSID\\") + platform::GuidText(qvsafelib::kFieldClass);
  ASSERT_EQ(platform::RegDeleteKey(platform::HKEY_CLASSES_ROOT, (key + "\\InprocServer32").c_str()), 0);
  const login_test::Answer answer = Road();
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "The secure password field (Qvsafelib) is not registered");
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
}

TEST(OnlineLoginTrimTest, EachPassRemovesOnlyItsOwnCharacters) {
  struct Case {
    const char* text;
    const char* name;
  };
  // The blank pass meets tabs at both ends and removes nothing; the tab pass then keeps blanks.
  for (const Case& c : {Case{"\t  ab  \t", "  ab  "}, Case{" ab\r\n", "ab"}, Case{" \t ", ""}, Case{"", ""}}) {
    std::string name = c.text;
    for (const char* chars : {" ", "\t", "\n", "\r"}) TOnlineLoginFrm::TrimChars(name, chars);
    EXPECT_EQ(name, c.name) << c.text;
  }
}

}  // namespace
