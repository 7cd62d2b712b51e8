// The earlier edition's certificate viewer on a whole installation against the scripted bank and
// the soft card, played by the scripted session: where it differs from QVBase's. SetConfig type 5
// opens it without its actions; its texts are the edition's literals, which also key the detail
// lines; the renewal check takes the end-date rule for every card (no states) under its own
// captions, with the server's day from the session record; the download builds the route alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridges/qvcrypt.h"
#include "dialogs/certview.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/qvbase_api.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/loop_clock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "tests/support/writefile.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace {

namespace com_ordinal = qvcomtest::ordinal;
namespace crypt_ordinal = qvcrypt_test::ordinal;
using hostapi_test::Bank;
using hostapi_test::kCardNumber;

// Server days before the certificate's end (2027-03-15).
constexpr char k200Days[] = "20260827093000";
constexpr char k93Days[] = "20261212093000";

// The bank knowing the card in the state given, its clock at time; more adds to the card's record.
std::string BankText(const std::string& state, const std::string& time, const std::string& more = "") {
  return "[BANK]\nCERTSYS=0 ;SPEED=12345 ;TIME=" + time + " ;\n[USERS]\n[CARDS]\nICCNBR=" + kCardNumber +
         " ;STATE=" + state + " ;" + more + "\n[FILES]\n";
}

// An offline session of the card user on this thread, the card in the reader.
class V1CertViewTest : public hostapi_test::V1LoginFixture {
 protected:
  V1CertViewTest() : V1LoginFixture(BankText("FRMINIFIN", k93Days), "demo.quorvane.test:80") {
    TUserInfo& user = CurrentThreadObjects().sysInfo.Required().UserInfo;
    user.SetCertLogin(true);
    user.SetIcNo(kCardNumber);
    user.SetStatus(2);
    InsertCard(false);
  }
  ~V1CertViewTest() override { qvcrypt_test::Crypt().setCardFolder(""); }

  void UseBank(const std::string& state, const std::string& time, const std::string& more = "") {
    install_.WithBank(BankText(state, time, more));
    Bank::Reset(install_.BankFolder());
  }
  // The card in the reader, its certificate the session's, as the login read it (this edition's
  // crypto wrapper gives the fields of the certificate it read last).
  void InsertCard(bool newCa) {
    install_.WithCard(kCardNumber, "123456", newCa);
    qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
    CurrentThreadObjects().sysInfo.Required().UserInfo.SetCert(
        CurrentThreadObjects().crypt.Required().ReadCert());
  }
  // The viewer showing the session's certificate.
  void Open() {
    form_.reset(vcl::Create<TCertViewFrm>(vcl::Application, false));
    form_->ShowCertificate();
  }
  platform::MessageBoxCall LastBox() const { return session_.Ui().CallAt<platform::MessageBoxCall>(-1); }

  testsupport::ScriptedSession session_;
  std::unique_ptr<TCertViewFrm> form_;
  // The dialog's timers run on the loop clock: a wait for the after-show step takes no time.
  testsupport::LoopClock clock_;
};

TEST_F(V1CertViewTest, SetConfigOpensTheViewerWithoutActionsInTheEditionsTexts) {
  std::vector<std::string> captions;
  std::string general;
  std::string issuerLines;
  bool onlyExit = false;
  session_.Form<TCertViewFrm>([&](TCertViewFrm& form) {
    vcl::user::Wait(60);
    for (int i = 0; i < form.DetailLview->Items()->Count(); ++i) {
      captions.push_back(form.DetailLview->Items()->Item(i)->Caption());
    }
    general = form.NormalMo->Lines()->Text();
    form.DetailLview->Items()->Item(2)->SetSelected(true);
    issuerLines = form.DetailMo->Lines()->Text();
    onlyExit = form.OkBtn->Visible() && !form.HelpBtn->Visible() && !form.RenewBtn->Visible() &&
               !form.DownloadBtn->Visible() && form.OkBtn->Left() == form.HelpBtn->Left();
    vcl::user::Click(form.OkBtn);
  });
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(5, err), 0) << err;
  EXPECT_TRUE(session_.Done());
  EXPECT_TRUE(onlyExit);
  std::vector<std::string> expected;
  for (const char* caption :
       {"版本", "序列号", "颁发者", "企业代码", "有效期起始日期", "有效期终止日期", "主题", "公钥"}) {
    expected.push_back(platform::GbkText(caption));
  }
  EXPECT_EQ(captions, expected);
  EXPECT_TRUE(general.starts_with(
      platform::GbkText(" 证书信息\r\n\r\n ----------------------------------\r\n 颁发给：carddemo")))
      << general;
  EXPECT_NE(general.find(platform::GbkText(" 您有一个与该证书对应的私钥。")), std::string::npos);
  // The literal caption keys the row's detail lines.
  EXPECT_EQ(issuerLines,
            "CN = Quorvane Test CA\r\nOU = \r\nO = Quorvane Test\r\nL = \r\nST = \r\nC = CN\r\n");

  // Another card in the reader: the literal refusal, the dialog closed as cancelled.
  CurrentThreadObjects().sysInfo.Required().UserInfo.SetIcNo("6229000000000002");
  session_.Form<TCertViewFrm>([](TCertViewFrm&) { vcl::user::Wait(60); })
      .Box(platform::GbkText("请检查证书卡是否正确插入或该卡与登录时的卡是否一致！"), platform::MB_ICONERROR);
  EXPECT_EQ(SetConfig(5, err), -7);
  EXPECT_EQ(std::string(err), "BAS0008 " + platform::GbkText("用户取消操作"));
  EXPECT_TRUE(session_.Done());
}

// Every card, of either authority and in any state at the bank, takes the end-date rule with the
// server's day: the message captioned "消息", the question "提示"; the bank is never asked for
// the state.
TEST_F(V1CertViewTest, TheRenewalCheckTakesTheEndDateRuleUnderItsOwnCaptions) {
  struct Case {
    const char* name;
    bool newCa;
    const char* state;
    const char* time;
    bool checkFails;  // the card's check answers false
    const char* shown;
    bool question;
  };
  const std::vector<Case> cases = {
      {"old, 200 days", false, "FRMINIFIN", k200Days, false, "暂时不需要更新。", false},
      {"new, awaiting download, 200 days", true, "FRMINIFIN", k200Days, false, "暂时不需要更新。", false},
      {"new, not due at 93 days", true, "FRMINIAPR", k93Days, true,
       "已申请更新请求正在处理中，暂时不需要更新。", false},
      {"new, updating, due", true, "FRMINIUPT", k93Days, false, "是否发送更新数字证书请求？", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseBank(c.state, c.time);
    InsertCard(c.newCa);
    Open();
    if (c.checkFails) qvcrypt_test::Crypt().failNext(crypt_ordinal::CheckCertDays, "");
    const std::string box = platform::GbkText("您的数字证书在2027-03-15后过期,") + platform::GbkText(c.shown);
    session_.Box(platform::GbkText("您确定要更新您的证书卡中的数字证书？"),
                 platform::MB_OKCANCEL | platform::MB_ICONQUESTION);
    if (c.question) {
      session_.Box(box, platform::MB_OKCANCEL | platform::MB_ICONQUESTION, platform::IDCANCEL);
    } else {
      session_.Box(box, platform::MB_ICONINFORMATION);
    }
    form_->RenewBtnClick(nullptr);
    EXPECT_EQ(LastBox().caption, platform::GbkText(c.question ? "提示" : "消息"));
    EXPECT_EQ(Bank::Calls(com_ordinal::NeedRenewCert), 0);
    EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 0);
    EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 1);
    EXPECT_EQ(form_->StatusBar->SimpleText(), "");
    EXPECT_TRUE(session_.Done());
  }
}

TEST_F(V1CertViewTest, RenewalAndDownloadReachTheBankOverTheRouteAlone) {
  Open();
  session_
      .Box(platform::GbkText("您确定要更新您的证书卡中的数字证书？"),
           platform::MB_OKCANCEL | platform::MB_ICONQUESTION)
      .Box(platform::GbkText("您的数字证书在2027-03-15后过期,是否发送更新数字证书请求？"),
           platform::MB_OKCANCEL | platform::MB_ICONQUESTION)
      .Box(platform::GbkText("证书更新完毕！"), platform::MB_ICONINFORMATION);
  form_->RenewBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 1);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 1);

  // The download: the route alone (no login names asked), the certificate installed, the literal
  // notice; a route the bank refuses closes the session once all the same.
  testsupport::WriteFile(install_.BankFolder() + "/issued.pem",
                         qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                        qvcrypt_test::HolderOptions())
                             .certPem);
  UseBank("FRMINIFIN", k93Days, "CERT=issued.pem ;");
  session_.Box(platform::GbkText("已经更新证书，请重新登录。"), platform::MB_ICONINFORMATION);
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::GetCert), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(27), 1);
  EXPECT_EQ(Bank::Calls(com_ordinal::Comm), 0);  // no transaction: the card's login names are not asked
  EXPECT_EQ(form_->DetailLview->Items()->Count(), 8);
  Bank::FailNext("ORD=1 ;FAULT=ERROR ;TEXT=NCB0001 no server ;");
  session_.Box("NCB0001 no server", platform::MB_ICONERROR);
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::GetCert), 1);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 2);  // since the bank was set again
  EXPECT_TRUE(session_.Done());
}

}  // namespace
