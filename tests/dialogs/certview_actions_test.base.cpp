// The certificate viewer's renewal, download and state query on a whole installation against the
// scripted bank and the soft card, played by the scripted session: the renewal check by the
// authority, the certificate's state and the days to its end; what is sent or stored; the
// boxes; one close of the communication session per action on every path.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "components/qvlistview.h"
#include "dialogs/certview.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/login_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/application.h"

namespace {

namespace com_ordinal = qvcomtest::ordinal;
namespace crypt_ordinal = qvcrypt_test::ordinal;
using login_test::Bank;
using login_test::k180Days;
using login_test::k200Days;
using login_test::k93Days;

class CertActionsTest : public login_test::LoginTest {
 protected:
  CertActionsTest() {
    InsertCard();
    Start();
  }

  // The bank knows the card in the state given, its clock at time; the card from the old or
  // the new authority is in the reader; an offline session of the card user; the viewer showing
  // the certificate.
  void Open(const std::string& state, const std::string& time, bool newCa = false, const std::string& more = "") {
    UseBank("ICCNBR=" + std::string(login_test::kCardNumber) + " ;STATE=" + state + " ;" + more + "\n", time);
    InsertCard(newCa);
    EnterOfflineCardSession();
    form_.reset(vcl::Create<TCertViewFrm>(vcl::Application, true));
    form_->ShowCertificate();
  }

  void Info(const std::string& text) { session_.Box(text, platform::MB_OK | platform::MB_ICONINFORMATION); }
  void Error(const std::string& text) { session_.Box(text, platform::MB_OK | platform::MB_ICONERROR); }
  void Question(const std::string& text, int button) {
    session_.Box(text, platform::MB_OKCANCEL | platform::MB_ICONQUESTION, button);
  }
  static std::string Text(const std::string& code) { return GetMessageText(code, true); }

  testsupport::ScriptedSession session_;
  std::unique_ptr<TCertViewFrm> form_;
};

TEST_F(CertActionsTest, TheRenewalIsOfferedByTheAuthorityTheStateAndTheDaysLeft) {
  struct Case {
    const char* name;
    bool newCa;
    const char* state;
    const char* time;
    bool checkFails;  // the old authority's check answers false
    std::string box;  // the information box, or the question answered Cancel when question
    bool question;
    bool stateQuery = true;  // QVCom has ordinal 30
  };
  const std::string ends = Text("BAS0039  ;2027-03-15");
  const std::vector<Case> cases = {
      {"old, 200 days", false, "FRMINIFIN", k200Days, false, ends + Text("BAS0040"), false},
      {"old, not due at 93 days", false, "FRMINIFIN", k93Days, true, ends + Text("BAS0041"), false},
      {"old, due", false, "FRMINIFIN", k93Days, false, ends + Text("BAS0042"), true},
      {"new, downloaded, 200 days", true, "FRMUPTDNL", k200Days, false, Text("BAS0040"), false},
      {"new, downloaded, exactly 180 days", true, "FRMINIDNL", k180Days, false, Text("BAS0042"), true},
      {"new, updating", true, "FRMINIUPT", k93Days, false, Text("BAS0083"), false},
      {"new, awaiting download", true, "FRMUPTFIN", k93Days, false, Text("BAS0084"), false},
      {"new, revoked", true, "FRMINIDSY", k93Days, false, Text("BAS0085"), false},
      {"new, requested", true, "FRMINIREQ", k93Days, false, Text("BAS0086"), false},
      {"new, being issued", true, "FRMINIAPR", k93Days, false, Text("BAS0087"), false},
      {"new, unknown", true, "XYZ", k93Days, false, Text("BAS0088"), false},
      {"new, without the state query", true, "FRMINIDNL", k93Days, false, Text("BAS0088"), false, false},
  };
  const auto query = g_QVCom->pNeedRenewCert.proc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.state, c.time, c.newCa);
    g_QVCom->pNeedRenewCert.proc = c.stateQuery ? query : nullptr;
    if (c.checkFails) qvcrypt_test::Crypt().failNext(crypt_ordinal::CheckCertDays, "");
    const int closed = Bank::Calls(com_ordinal::UninitCom);
    const int checks = qvcrypt_test::Crypt().callCount(crypt_ordinal::CheckCertDays);
    const int requests = qvcrypt_test::Crypt().callCount(crypt_ordinal::GetRenewData);
    Question(Text("BAS0033"), platform::IDOK);
    if (c.question) {
      Question(c.box, platform::IDCANCEL);
    } else {
      Info(c.box);
    }
    form_->RenewBtnClick(nullptr);
    // The card is asked only under the old authority; no request is made or sent.
    EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::CheckCertDays) - checks, c.newCa ? 0 : 1);
    EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::GetRenewData), requests);
    EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 0);
    EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), closed + 1);
    EXPECT_EQ(form_->StatusBar->SimpleText(), "");
    EXPECT_TRUE(session_.Done());
    form_.reset();
  }
  g_QVCom->pNeedRenewCert.proc = query;
}

TEST_F(CertActionsTest, ARenewalLoadsTheCertificateAndSendsTheCardsRequest) {
  Open("FRMINIFIN", k93Days);
  // The card's check is asked for the server's day, 180 days, and no certificate of its own.
  static std::vector<std::string> checks;
  static platform::FARPROC check;
  check = g_QVCrypt->pCheckCertDays.proc;
  g_QVCrypt->pCheckCertDays.proc =
      reinterpret_cast<platform::FARPROC>(+[](const char* date, int days, const char* cert, int certLen) {
        checks.push_back(std::string(date) + "|" + std::to_string(days) + "|" + cert + "|" + std::to_string(certLen));
        return reinterpret_cast<decltype(g_QVCrypt->pCheckCertDays)::Signature*>(check)(date, days, cert, certLen);
      });
  checks.clear();
  const int released = qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE);
  Question(Text("BAS0033"), platform::IDOK);
  Question(Text("BAS0039  ;2027-03-15") + Text("BAS0042"), platform::IDOK);
  Info(Text("BAS0045"));
  form_->RenewBtnClick(nullptr);
  g_QVCrypt->pCheckCertDays.proc = check;
  EXPECT_EQ(checks, (std::vector<std::string>{"20261212|180||0"}));
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::GetRenewData), 1);
  ASSERT_EQ(Bank::Calls(com_ordinal::RenewCert), 1);
  EXPECT_EQ(Bank::Field(com_ordinal::RenewCert, 0, "CARD"), login_test::kCardNumber);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 1);
  // The offline session keeps its secure channel.
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::ReleaseFSE), released);

  // No request data from the card (a null buffer with a length): BAS0089, nothing sent, nothing
  // given back. Cancel at the first question: nothing opened.
  qvcrypt_test::Crypt().injectBadReply(crypt_ordinal::GetRenewData, 2);
  const int freed = qvcrypt_test::Crypt().callCount(crypt_ordinal::FreeBuffer);
  Question(Text("BAS0033"), platform::IDOK);
  Question(Text("BAS0039  ;2027-03-15") + Text("BAS0042"), platform::IDOK);
  Error(GetMessageText("BAS0089", false));
  form_->RenewBtnClick(nullptr);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::FreeBuffer), freed);
  Question(Text("BAS0033"), platform::IDCANCEL);
  form_->RenewBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 1);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 2);

  // The bank refuses the request: its text in the error box.
  Bank::FailNext("ORD=17 ;FAULT=ERROR ;TEXT=NCB3001 request refused ;");
  Question(Text("BAS0033"), platform::IDOK);
  Question(Text("BAS0039  ;2027-03-15") + Text("BAS0042"), platform::IDOK);
  Error(GetMessageText("NCB3001 request refused", false));
  form_->RenewBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 2);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 3);
  EXPECT_EQ(qvcrypt_test::Crypt().outstandingBuffers(), 0);
  EXPECT_TRUE(session_.Done());
}

// A renewal whose connection or certificate load fails, and a state query whose connection
// fails: the error box with the failure's text, nothing sent, the session closed once.
TEST_F(CertActionsTest, AFailedRenewalOrStateQueryClosesTheSessionOnce) {
  struct Case {
    const char* name;
    bool renewal;
    const char* bankFault;
    const char* loadFault;  // QVCrypt refuses to load the certificate with this text
    const char* box;
  };
  const std::vector<Case> cases = {
      {"renewal, no server", true, "ORD=1 ;FAULT=ERROR ;TEXT=NCB0001 no server ;", "", "NCB0001 no server"},
      {"renewal, certificate not loadable", true, "", "NC1301 not the card's certificate",
       "NC1301 not the card's certificate"},
      {"state query, no server", false, "ORD=1 ;FAULT=ERROR ;TEXT=NCB0001 no server ;", "", "NCB0001 no server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("FRMINIFIN", k93Days);
    if (*c.bankFault != 0) Bank::FailNext(c.bankFault);
    if (*c.loadFault != 0) qvcrypt_test::Crypt().failNext(crypt_ordinal::LoadCert, c.loadFault);
    const int closed = Bank::Calls(com_ordinal::UninitCom);
    if (c.renewal) Question(Text("BAS0033"), platform::IDOK);
    if (*c.loadFault != 0) Question(Text("BAS0039  ;2027-03-15") + Text("BAS0042"), platform::IDOK);
    Error(GetMessageText(c.box, false));
    if (c.renewal) {
      form_->RenewBtnClick(nullptr);
      EXPECT_EQ(form_->StatusBar->SimpleText(), "");
    } else {
      form_->StatusBtnClick(nullptr);
    }
    EXPECT_EQ(Bank::Calls(com_ordinal::RenewCert), 0);
    EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), closed + 1);
    EXPECT_TRUE(session_.Done());
    form_.reset();
  }
}

TEST_F(CertActionsTest, ADownloadStoresTheBanksCertificateAndShowsTheSessionsAgain) {
  PutBankFile("issued.pem", qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                           qvcrypt_test::HolderOptions())
                                .certPem);
  Open("FRMINIFIN", k93Days, false, "CERT=issued.pem ;");
  Info(Text("BAS0047"));
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::GetCert), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(crypt_ordinal::WriteCert), 1);
  EXPECT_EQ(form_->DetailLview->Items()->Count(), 8);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 1);

  // A refused save: the library's text, the display unchanged, the session closed once.
  qvcrypt_test::Crypt().failNext(crypt_ordinal::WriteCert, "NC9001 card full");
  Error(GetMessageText("NC9001 card full", false));
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 2);
  EXPECT_EQ(form_->StatusBar->SimpleText(), "");

  // A preparation that fails has closed the session itself: the download does not close it again.
  Bank::FailNext("ORD=1 ;FAULT=ERROR ;TEXT=NCB0001 no server ;");
  Error(GetMessageText("NCB0001 no server", false));
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 3);
  EXPECT_TRUE(session_.Done());
}

// A new-authority card: the bank's three parts installed, or refused before or by the bank (a
// QVCrypt without the three-part installation, a QVCom without the download, the bank refusing),
// nothing installed then; the session closed once on every path.
TEST_F(CertActionsTest, ANewAuthorityDownloadInstallsTheBanksThreePartsOrNothing) {
  PutBankFile("sign.pem", qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                         qvcrypt_test::HolderOptions())
                              .certPem);
  PutBankFile("enc.pem", qvcrypt_test::OtherHolder().certPem);
  PutBankFile("enc.key", "encryption key data");
  struct Case {
    const char* name;
    std::string box;
    int downloads;  // QVCom 31
    int installs;   // QVCrypt 36
    bool withDownload = true;
    bool withInstall = true;
    const char* bankFault = "";
  };
  const std::vector<Case> cases = {
      {"installed", Text("BAS0047"), 1, 1},
      {"QVCrypt without 36", GetMessageText("QVFR037", false), 0, 0, true, false},
      {"QVCom without 31", GetMessageText("QVFR036", false), 0, 0, false, true},
      {"refused by the bank", GetMessageText("NCB2003 nothing issued", false), 1, 0, true, true,
       "ORD=31 ;FAULT=ERROR ;TEXT=NCB2003 nothing issued ;"},
  };
  const auto download = g_QVCom->pGetDoubleCert.proc;
  const auto install = g_QVCrypt->pWriteDoubleCert.proc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open("FRMINIFIN", k93Days, true, "CERT1=sign.pem ;CERT2=enc.pem ;CERT3=enc.key ;");
    g_QVCom->pGetDoubleCert.proc = c.withDownload ? download : nullptr;
    g_QVCrypt->pWriteDoubleCert.proc = c.withInstall ? install : nullptr;
    if (*c.bankFault != 0) Bank::FailNext(c.bankFault);
    const int downloads = Bank::Calls(31);
    const int installs = qvcrypt_test::Crypt().callCount(36);
    const int closed = Bank::Calls(com_ordinal::UninitCom);
    if (c.installs == 1) {
      Info(c.box);
    } else {
      Error(c.box);
    }
    form_->DownloadBtnClick(nullptr);
    EXPECT_EQ(Bank::Calls(31) - downloads, c.downloads);
    EXPECT_EQ(qvcrypt_test::Crypt().callCount(36) - installs, c.installs);
    EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), closed + 1);
    EXPECT_TRUE(session_.Done());
    form_.reset();
  }
  g_QVCom->pGetDoubleCert.proc = download;
  g_QVCrypt->pWriteDoubleCert.proc = install;
}

TEST_F(CertActionsTest, AnotherCardInTheReaderStopsRenewalAndDownloadButNotTheStateQuery) {
  Open("FRMINIDSY", k93Days);
  g_SysInfo->UserInfo.SetIcNo("6229000000000002");
  Error(GetMessageText("BAS0017", false));
  form_->RenewBtnClick(nullptr);
  Error(GetMessageText("BAS0017", false));
  form_->DownloadBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 0);

  session_.Box(platform::GbkText("证书已作废"), platform::MB_OK | platform::MB_ICONINFORMATION);
  form_->StatusBtnClick(nullptr);
  EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), 1);
  EXPECT_TRUE(session_.Done());
}

// The state query: the bank's state in words under "当前状态" ("未知证书状态" from a QVCom without
// the state query), the status bar left empty, the session closed once.
TEST_F(CertActionsTest, TheStateQueryShowsTheStateUnderItsCaption) {
  struct Case {
    const char* state;
    bool withQuery;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"FRMINIREQ", true, "证书申请中"},
      {"FRMUPTFIN", true, "证书等待下载"},
      {"FRMINIDNL", false, "未知证书状态"},
  };
  const auto query = g_QVCom->pNeedRenewCert.proc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Open(c.state, k93Days);
    g_QVCom->pNeedRenewCert.proc = c.withQuery ? query : nullptr;
    const int closed = Bank::Calls(com_ordinal::UninitCom);
    session_.Box(platform::GbkText(c.shown), platform::MB_OK | platform::MB_ICONINFORMATION);
    form_->StatusBtnClick(nullptr);
    EXPECT_EQ(session_.Ui().CallAt<platform::MessageBoxCall>(-1).caption, platform::GbkText("当前状态"));
    EXPECT_EQ(form_->StatusBar->SimpleText(), "");
    EXPECT_EQ(Bank::Calls(com_ordinal::UninitCom), closed + 1);
    EXPECT_TRUE(session_.Done());
    form_.reset();
  }
  g_QVCom->pNeedRenewCert.proc = query;
}

}  // namespace
