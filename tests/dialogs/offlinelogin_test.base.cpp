// The offline login dialog through the host API's login road of type "2", on a whole installation
// with the soft card, played by the scripted session: the PIN's checks (the click's, and the exit
// check's), the card's refusals (each releasing the secure channel it set up), the offline session
// it records with the card's folders (COM the dialog's while it shows), and a failure to prepare
// the reference data or the folders that still ends in a session.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "components/qvedit.h"
#include "components/qvspeedbutton.h"
#include "dialogs/launchertable.h"
#include "dialogs/offlinelogin.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/com.h"
#include "platform/ui.h"
#include "session/alivethread.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/login_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/input.h"
#include "vcl/sysutils.h"

namespace {

namespace crypt_ordinal = qvcrypt_test::ordinal;
using login_test::kEightDigitPin;
using vcl::user::Click;
using vcl::user::Press;

constexpr char kOffline[] = "LGNTYP=2";

class OfflineLoginTest : public login_test::LoginTest {
 protected:
  OfflineLoginTest() {
    install_.WithReferenceFiles().WithFolder("Data");
    install_.WithCard(login_test::kCardNumber, kEightDigitPin);
    qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str());
    Start();
    launchertable::Fill();
  }

  void ErrorBox(const std::string& text) {
    session_.Box(GetMessageText(text, false), platform::MB_OK | platform::MB_ICONERROR);
  }

  // The PIN put into the field (without leaving it), then Enter there, or a click on the login
  // button for a field that is empty after trimming (Enter does nothing there).
  void LogInWith(const std::string& pin, bool leaveOpen) {
    session_.Form<TOfflineLoginFrm>([=](TOfflineLoginFrm& form) {
      form.IccPwdEd->SetText(pin);
      if (vcl::Trim(pin).empty()) {
        Press(13);
        EXPECT_EQ(form.ModalResult(), 0);
        Click(form.LoginBtn);
      } else {
        Press(13);
      }
      if (leaveOpen) {
        EXPECT_EQ(form.ActiveControl(), form.IccPwdEd);
        EXPECT_EQ(form.ModalResult(), 0);
        // Emptied first: leaving the field checks a PIN's form too.
        form.IccPwdEd->SetText("");
        Click(form.ExitBtn);
      }
    });
  }

  testsupport::ScriptedSession session_;
};

TEST_F(OfflineLoginTest, ThePinIsCheckedBeforeTheCardIsAsked) {
  struct Case {
    const char* name;
    std::string pin;
    std::string box;  // "info " before an information box's code
  };
  const std::vector<Case> cases = {
      {"empty", "", "info QVSM046"},
      {"blanks", "   ", "info QVSM046"},
      {"seven characters", "1357246", "QVSM047"},
      {"an inner blank", "1357 468", "QVSM047"},
      {"a punctuation mark", "1357246.", "QVSM047"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogInWith(c.pin, true);
    if (c.box.starts_with("info ")) {
      session_.Box(GetMessageText(c.box.substr(5), true), platform::MB_OK | platform::MB_ICONINFORMATION);
    } else {
      ErrorBox(c.box);
    }
    const login_test::Answer answer = LogIn(kOffline);
    EXPECT_EQ(answer.code, -7);
    EXPECT_EQ(answer.err, FormatCodedMessage("BAS0008"));
  }
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(1), 0);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_TRUE(session_.Done());
}

TEST_F(OfflineLoginTest, TheCardsRefusalsReleaseTheChannelTheyFound) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::string pin;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"no card", [] { qvcrypt_test::Crypt().setCardFolder(""); }, kEightDigitPin, "QVSM048"},
      // Eight letters pass the dialog's check; the card judges them.
      {"a refused PIN", [this] { qvcrypt_test::Crypt().setCardFolder(CardFolder().c_str()); }, "abcdefgh",
       "NC0201 " + platform::GbkText("证书卡密码错误，还可以再试2次。")},
      {"no certificate", [] { qvcrypt_test::Crypt().failNext(13, "The card holds no certificate."); },
       kEightDigitPin, "QVSM049  ;The card holds no certificate."},
  };
  int released = qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    LogInWith(c.pin, true);
    ErrorBox(c.box);
    EXPECT_EQ(LogIn(kOffline).code, -7);
    EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE), ++released);
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(OfflineLoginTest, ASuccessfulLoginRecordsAnOfflineSessionWithTheCardsCertificate) {
  session_.Form<TOfflineLoginFrm>([](TOfflineLoginFrm& form) {
    // COM is the dialog's thread's while it shows.
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_FALSE);
    platform::CoUninitialize();
    form.IccPwdEd->SetText(std::string(" ") + kEightDigitPin);
    Press(13);
  });
  const login_test::Answer answer = LogIn(kOffline);
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.err, "");
  const TUserInfo& user = g_SysInfo->UserInfo;
  EXPECT_EQ(user.GetStatus(), 2);
  EXPECT_TRUE(user.GetCertLogin());
  EXPECT_EQ(user.GetIcNo(), login_test::kCardNumber);
  EXPECT_EQ(user.GetIccPwd(), kEightDigitPin);
  EXPECT_EQ(user.GetCert(), g_QVCrypt->ReadCert());
  EXPECT_FALSE(user.GetCert().empty());
  // An offline session has no keep-alive thread, and its channel stays.
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE), 0);
  // The card's user folders, and COM given back.
  EXPECT_TRUE(std::filesystem::is_directory(install_.Path("Data/") + login_test::kCardNumber));
  EXPECT_TRUE(std::filesystem::is_directory(install_.Path("SysData/") + login_test::kCardNumber));
  EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
  platform::CoUninitialize();
  EXPECT_TRUE(session_.Done());
}

TEST_F(OfflineLoginTest, AFailureToPrepareTheReferenceDataStillEndsInASession) {
  std::filesystem::remove_all(install_.Path("SysProp"));
  std::filesystem::create_directory(install_.Path("SysProp"));
  std::string failure;
  try {
    g_SysProperty->LoadWithKey();
  } catch (const TException& e) {
    failure = e.message;
  }
  ASSERT_FALSE(failure.empty());
  LogInWith(kEightDigitPin, false);
  ErrorBox("QVSM076  ;" + GetMessageText(failure, true));
  const login_test::Answer answer = LogIn(kOffline);
  EXPECT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2);
  // The steps after the failing one are skipped.
  EXPECT_EQ(g_SysInfo->UserInfo.GetIccPwd(), "");
  EXPECT_TRUE(session_.Done());
}

// A user folder that cannot be made is logged, and the session stands with the PIN stored.
TEST_F(OfflineLoginTest, AUserFolderThatCannotBeMadeStillEndsInASession) {
  std::filesystem::remove_all(install_.Path("Data"));
  std::ofstream(install_.Path("Data")) << "a file where the folder goes";
  LogInWith(kEightDigitPin, false);
  const login_test::Answer answer = LogIn(kOffline);
  EXPECT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2);
  EXPECT_EQ(g_SysInfo->UserInfo.GetIccPwd(), kEightDigitPin);
  EXPECT_TRUE(Logged("Cannot create the folder"));
  EXPECT_TRUE(session_.Done());
}

// Eight letters pass the click's check (Enter in the field), but leaving the field with them
// asks for digits and keeps the focus there: the exit button's click is lost.
TEST_F(OfflineLoginTest, LeavingThePinFieldAsksForDigits) {
  session_.Form<TOfflineLoginFrm>([](TOfflineLoginFrm& form) {
    form.IccPwdEd->SetText("abcdefgh");
    Click(form.ExitBtn);
    EXPECT_EQ(form.ActiveControl(), form.IccPwdEd);
    EXPECT_EQ(form.ModalResult(), 0);
    vcl::user::CloseBox(&form);
  });
  ErrorBox("QVMF006  ;8");
  EXPECT_EQ(LogIn(kOffline).code, -7);
  EXPECT_TRUE(session_.Done());
}

}  // namespace
