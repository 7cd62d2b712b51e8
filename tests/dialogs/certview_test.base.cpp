// The certificate viewer on a whole installation with the soft card, played by the scripted
// session: SetConfig type 5 for a card user and a password user, the card check and the
// certificate shown once the dialog is up (the general text, the eight rows, their detail lines),
// the actions enabled offline only, a refusal closing the dialog with nothing shown, a second
// display keeping eight rows, and the layout without the actions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "components/qvbitbtn.h"
#include "components/qvlistview.h"
#include "components/qvmemo.h"
#include "components/qvspeedbutton.h"
#include "dialogs/certview.h"
#include "dialogs/launchertable.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/login_fixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

namespace crypt_ordinal = qvcrypt_test::ordinal;
namespace softcard = qvcrypt::softcard;

constexpr int kOnline = 1;

// A session of the card user with the card in the reader and the certificate given.
class CertViewTest : public login_test::LoginTest {
 protected:
  CertViewTest() {
    InsertCard();
    Start();
    launchertable::Fill();
    EnterOfflineCardSession();
  }

  static std::string Text(const char* code) { return GetMessageText(code, true); }
  void ErrorBox(const std::string& text) { session_.Box(text, platform::MB_OK | platform::MB_ICONERROR); }

  // The rows of the list: caption and value.
  static std::vector<std::string> Rows(const TCertViewFrm& form) {
    std::vector<std::string> rows;
    vcl::TListItems* items = form.DetailLview->Items();
    for (int i = 0; i < items->Count(); ++i) {
      rows.push_back(items->Item(i)->Caption() + "|" + items->Item(i)->SubItems()->Strings(0));
    }
    return rows;
  }

  // Runs the form's loop until its after-show step has run.
  static void Shown() { vcl::user::Wait(60); }

  testsupport::ScriptedSession session_;
  // The dialog's timers run on the loop clock: a wait for the after-show step takes no time.
  testsupport::LoopClock clock_;
};

TEST_F(CertViewTest, TheCardsCertificateIsShownAndTheActionsOfferedOffline) {
  std::vector<std::string> rows;
  std::string general;
  std::vector<std::string> details;
  bool actions = false;
  session_.Form<TCertViewFrm>([&](TCertViewFrm& form) {
    EXPECT_EQ(form.DetailLview->Items()->Count(), 0);
    Shown();
    rows = Rows(form);
    general = form.NormalMo->Lines()->Text();
    actions = form.RenewBtn->Enabled() && form.DownloadBtn->Enabled() && form.StatusBtn->Enabled();
    // The issuer's row, then another, then none.
    form.DetailLview->Items()->Item(2)->SetSelected(true);
    details.push_back(form.DetailMo->Lines()->Text());
    form.DetailLview->Items()->Item(0)->SetSelected(true);
    details.push_back(form.DetailMo->Lines()->Text());
    form.DetailLview->Items()->Item(0)->SetSelected(false);
    details.push_back(form.DetailMo->Lines()->Text());
    // A second display (as after a download) keeps eight rows.
    form.ShowCertificate();
    EXPECT_EQ(Rows(form), rows);
    EXPECT_EQ(form.EndDate(), vcl::EncodeDate(2027, 3, 15));
    // One that fails (the library gives no version) leaves both tabs as they were.
    qvcrypt_test::Crypt().failNext(crypt_ordinal::GetCertField, "");
    EXPECT_THROW(form.ShowCertificate(), TException);
    EXPECT_EQ(Rows(form), rows);
    EXPECT_EQ(form.NormalMo->Lines()->Text(), general);
    vcl::user::Click(form.OkBtn);
  });
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(5, err), 0) << err;
  EXPECT_TRUE(session_.Done());

  const std::string year = platform::GbkText("年");
  const std::string month = platform::GbkText("月");
  EXPECT_EQ(rows, (std::vector<std::string>{
                      Text("BAS0025") + "|V3",
                      Text("BAS0026") + "|01A2 03",
                      Text("BAS0027") + "|Quorvane Test CA,Quorvane Test,CN",
                      Text("BAS0028") + "|E0012345",
                      Text("BAS0029") + "|2024" + year + "03" + month + "01 08:09:10",
                      Text("BAS0030") + "|2027" + year + "03" + month + "15 23:59:58",
                      Text("BAS0031") + "|carddemo,Treasury,Demo Trading Co,Shanghai,Shanghai,CN",
                      Text("BAS0032") + "|RSA (1024 Bits)",
                  }));
  EXPECT_EQ(general, Text("BAS0019") + "\r\n\r\n ----------------------------------\r\n" + Text("BAS0020") +
                         "carddemo\r\n\r\n" + Text("BAS0021") + "Quorvane Test CA\r\n\r\n" + Text("BAS0022") + "2024" +
                         year + "03" + month + "01 08:09:10\r\n\r\n" + Text("BAS0023") + "2027" + year + "03" + month +
                         "15 23:59:58\r\n\r\n" + Text("BAS0024") + "\r\n");
  // The captions are the texts alone, without their codes.
  EXPECT_EQ(rows[0], platform::GbkText("版本|V3"));
  EXPECT_TRUE(actions);
  EXPECT_EQ(details, (std::vector<std::string>{
                         "CN = Quorvane Test CA\r\nOU = \r\nO = Quorvane Test\r\nL = \r\nST = \r\nC = CN\r\n",
                         "V3\r\n", ""}));
}

TEST_F(CertViewTest, OnlineTheActionsStayDisabled) {
  g_SysInfo->UserInfo.SetStatus(kOnline);
  session_.Form<TCertViewFrm>([&](TCertViewFrm& form) {
    Shown();
    EXPECT_EQ(form.DetailLview->Items()->Count(), 8);
    for (TQVSpeedButton* action : {form.RenewBtn, form.DownloadBtn, form.StatusBtn}) {
      EXPECT_TRUE(action->Visible());
      EXPECT_FALSE(action->Enabled());
    }
    vcl::user::CloseBox(&form);
  });
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(5, err), -7);
  EXPECT_EQ(std::string(err), FormatCodedMessage("BAS0008"));
  EXPECT_TRUE(session_.Done());
}

// A card exchanged after the login, or a certificate without a version: the error box, the
// dialog closed (a cancel), nothing shown.
TEST_F(CertViewTest, ARefusalClosesTheDialogWithNothingShown) {
  struct Case {
    const char* name;
    std::string icNo;
    std::string cert;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"another card", "6229000000000002", softcard::CertText(qvcrypt_test::Holder().certPem),
       GetMessageText("BAS0017", false)},
      {"no certificate", login_test::kCardNumber, "", GetMessageText("BAS0018", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_SysInfo->UserInfo.SetIcNo(c.icNo);
    g_SysInfo->UserInfo.SetCert(c.cert);
    int rows = -1;
    session_.Form<TCertViewFrm>([&](TCertViewFrm& form) {
      Shown();
      rows = form.DetailLview->Items()->Count();
    });
    ErrorBox(c.box);
    char err[QVBASE_ERR_SIZE];
    EXPECT_EQ(SetConfig(5, err), -7);
    EXPECT_EQ(rows, 0);
  }
  EXPECT_TRUE(session_.Done());
}

TEST_F(CertViewTest, APasswordUserHasNoViewerAndWithoutActionsOnlyExitShows) {
  g_SysInfo->UserInfo.SetCertLogin(false);
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(5, err), -6);
  EXPECT_EQ(std::string(err), FormatCodedMessage("BAS0007"));
  std::string launcherErr;
  EXPECT_EQ(ShowCertView(launcherErr), -6);
  EXPECT_EQ(launcherErr, GetMessageText("BAS0007", false));

  const std::unique_ptr<TCertViewFrm> withActions(vcl::Create<TCertViewFrm>(vcl::Application, true));
  const std::unique_ptr<TCertViewFrm> without(vcl::Create<TCertViewFrm>(vcl::Application, false));
  EXPECT_EQ(without->OkBtn->Left(), withActions->HelpBtn->Left());
  EXPECT_TRUE(without->OkBtn->Visible());
  for (vcl::TControl* hidden : std::initializer_list<vcl::TControl*>{without->HelpBtn, without->RenewBtn,
                                                                       without->DownloadBtn, without->StatusBtn}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  EXPECT_TRUE(withActions->HelpBtn->Visible());
  EXPECT_EQ(withActions->EndDate(), 0);
}

}  // namespace
