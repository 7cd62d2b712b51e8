// QVBaseV1's online login dialog through its login road on the calling thread's objects, played
// by the scripted session against the scripted bank: the roads that open it, its literal texts
// and the password-only view's moves, a login giving the session record its credentials, and
// the reset and release when it goes without a login.
#include "dialogs/onlinelogin.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "components/qvshieldpad.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/globalvar.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/input.h"

namespace {

namespace crypt_ordinal = qvcrypt_test::ordinal;
using hostapi_test::Answer;
using hostapi_test::Bank;
using hostapi_test::CallList;
using platform::GbkText;
using vcl::user::Click;
using vcl::user::Type;

constexpr char kPassword[] = "31415926";

class V1OnlineLoginTest : public hostapi_test::V1LoginFixture {
 protected:
  // The sample bank with a user whose login name is still its user number.
  V1OnlineLoginTest()
      : V1LoginFixture(hostapi_test::SampleBankWithUsers(
                           "LGNNAM=N0009 ;LGNPWD=31415926 ;USRNAM=New ;USRNBR=N0009 ;USRTYP=A ;\n"),
                       "demo.quorvane.test:80") {}

  // The dialog once its preparation has run, then script.
  void Dialog(std::function<void(TOnlineLoginFrm&)> script) {
    session_.Form<TOnlineLoginFrm>([script](TOnlineLoginFrm& form) {
      vcl::user::Wait(50);
      script(form);
    });
  }
  void ErrorBox(const std::string& text) { session_.Box(text, platform::MB_OK | platform::MB_ICONERROR); }
  static void Cancel(TOnlineLoginFrm& form) { Click(form.ExitBtn); }
  static void LogOn(TOnlineLoginFrm& form, const char* name, const char* password) {
    form.LgnNamCbx->SetText(name);
    Type(form.LgnPwdEd, password);
    Click(form.LoginBtn);
  }
  static int Released() { return qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE); }

  testsupport::ScriptedSession session_;
  // The dialog's timers run on the loop clock: a wait for the after-show step takes no time.
  testsupport::LoopClock clock_;
};

TEST_F(V1OnlineLoginTest, EveryTypeButTheSilentOnesOpensTheDialog) {
  // "-1" with no credentials kept yet; "2" too, this edition having no offline dialog.
  for (const char* params : {"LGNTYP=1", "LGNTYP=", "PARENT=0x10", "LGNTYP=2", "LGNTYP=-1", "LGNTYP= 0"}) {
    SCOPED_TRACE(params);
    Dialog(Cancel);
    const Answer answer = CallList(Login, params);
    EXPECT_EQ(answer.code, -7);
    EXPECT_EQ(answer.err, "BAS0008 " + GbkText("用户取消操作"));
    EXPECT_FALSE(answer.buffer);
    EXPECT_TRUE(session_.Done());
  }
}

TEST_F(V1OnlineLoginTest, ThePasswordOnlyViewMovesTheButtonsUpAndBackWithItsLiteralTexts) {
  struct Case {
    const char* name;
    bool card;
    int top;  // the buttons' after the preparation; the design has them at 114
    const char* caption;
  };
  for (const Case& c : {Case{"no card", false, 89, "切换到：证书卡登录"}, Case{"a card", true, 114, "切换到：非证书卡登录"}}) {
    SCOPED_TRACE(c.name);
    if (c.card) {
      install_.WithCard("6229000000000001", "27182818");
      qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
    }
    Dialog([&](TOnlineLoginFrm& form) {
      EXPECT_EQ(form.LgnTyp->Caption(), GbkText(c.caption));
      EXPECT_EQ(form.LoginBtn->Top(), c.top);
      EXPECT_EQ(form.ExitBtn->Top(), c.top);
      EXPECT_EQ(form.IccPwdEd->Visible(), c.card);
      const int height = form.Height();
      Click(form.LgnTyp);
      EXPECT_EQ(Info().UserInfo.GetCertLogin(), !c.card);
      EXPECT_EQ(form.LoginBtn->Top(), c.card ? 89 : 114);
      EXPECT_EQ(form.Height(), height + (c.card ? -30 : 30));
      // Each switch moves from where the buttons are: back and forth ends where it began.
      for (int i = 0; i < 3; ++i) Click(form.LgnTyp);
      EXPECT_EQ(form.ExitBtn->Top(), c.top);
      EXPECT_EQ(form.Height(), height);
      Cancel(form);
    });
    EXPECT_EQ(CallList(Login, "LGNTYP=1").code, -7);
    EXPECT_TRUE(session_.Done());
  }
}

TEST_F(V1OnlineLoginTest, TheClickRefusesInTheEditionsTexts) {
  Dialog([](TOnlineLoginFrm& form) {
    // The name, the password, the card view's PIN.
    LogOn(form, " ", "");
    LogOn(form, "demo", "");
    Click(form.LgnTyp);
    LogOn(form, "demo", kPassword);
    Cancel(form);
  });
  ErrorBox(GbkText("用户名不能为空！"));
  ErrorBox(GbkText("用户密码不能为空！"));
  ErrorBox(GbkText("证书卡密码不能为空！"));
  EXPECT_EQ(CallList(Login, "LGNTYP=1").code, -7);
  EXPECT_TRUE(session_.Done());
  EXPECT_EQ(Bank::Calls(22), 0);
}

// A card whose number cannot be read at the click: the edition's literal in the error box, and
// the dialog stays open.
TEST_F(V1OnlineLoginTest, ACardWithoutANumberIsRefusedInTheEditionsText) {
  install_.WithCard("6229000000000001", "27182818");
  qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
  Dialog([](TOnlineLoginFrm& form) {
    qvcrypt_test::Crypt().failNext(crypt_ordinal::GetICNO, "");
    Type(form.IccPwdEd, "27182818");
    LogOn(form, "carddemo", kPassword);
    EXPECT_EQ(form.ModalResult(), 0);
    Cancel(form);
  });
  ErrorBox(GbkText("无法读取卡号，请检查证书卡是否已插入。"));
  EXPECT_EQ(CallList(Login, "LGNTYP=1").code, -7);
  EXPECT_TRUE(session_.Done());
}

TEST_F(V1OnlineLoginTest, ALoginGivesTheRecordItsCredentialsWithoutAForcedNameChange) {
  const int released = Released();
  Dialog([](TOnlineLoginFrm& form) {
    // Seven digits go to the bank unchecked: the click does not check the secure fields again.
    LogOn(form, "N0009", "1234567");
    EXPECT_EQ(form.ModalResult(), 0);
    form.LgnPwdEd->SetFocus();
    for (int i = 0; i < 7; ++i) vcl::user::Press(8);
    LogOn(form, "N0009", kPassword);
    EXPECT_EQ(form.ModalResult(), vcl::mrOk);
  });
  ErrorBox(GbkText("NCB1001 用户名或密码错误"));
  const Answer answer = CallList(Login, "LGNTYP=1");
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_TRUE(session_.Done());  // no name change was shown
  EXPECT_NE(answer.out.find("LOGINNAME=N0009 ;"), std::string::npos);
  EXPECT_EQ(Info().UserInfo.GetStatus(), 1);
  EXPECT_EQ(Record().m_LoginName, "N0009");
  EXPECT_EQ(Record().m_Password, kPassword);
  EXPECT_EQ(Record().m_CardPassword, "");
  EXPECT_TRUE(Record().AliveRunning());
  EXPECT_EQ(Released(), released);
  // The next login of type "-1" takes the record's credentials, silently.
  const Answer again = CallList(Login, "LGNTYP=-1");
  EXPECT_EQ(again.code, 0) << again.err;
}

TEST_F(V1OnlineLoginTest, GoingWithoutALoginResetsTheSessionPartsAndReleasesTheChannelOnce) {
  const int released = Released();
  Info().CorpInfo.SetRelNbr("R1");
  Dialog([](TOnlineLoginFrm& form) {
    EXPECT_EQ(Info().CorpInfo.GetRelNbr(), "R1");
    Cancel(form);
  });
  EXPECT_EQ(CallList(Login, "LGNTYP=1").code, -7);
  EXPECT_TRUE(session_.Done());
  EXPECT_EQ(Info().CorpInfo.GetRelNbr(), "");
  EXPECT_EQ(Info().UserInfo.GetStatus(), 0);
  EXPECT_EQ(Released(), released + 1);
  EXPECT_EQ(Bank::Calls(2), 1);
}

}  // namespace
