// The login call end to end against the scripted bank and the soft card: each road's call
// sequence, the failures the host reads, the roll-back of a session that became online, the
// lock, the keep-alive thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bridges/globals.h"
#include "bridges/storeclient.h"
#include "bridges/storekeys.h"
#include "core/ini.h"
#include "core/qvproperty.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/registry.h"
#include "session/alivethread.h"
#include "session/certrenewal.h"
#include "session/loginlock.h"
#include "session/loginroads.h"
#include "session/qvbase_api.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "tests/support/login_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/envscope.h"
#include "tests/support/fakeclock.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "tests/support/writefile.h"
#include "util/registryutil.h"
#include "util/sysutil.h"
#include "vcl/application.h"

namespace login_test {
namespace {

// Password road: LGNTYP=0 with no ICCPWD, so no card is used, and the request the bank receives
// carries LGNTYP=N with an empty ICCPWD (see PasswordLogin).
constexpr char kDemo[] = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo1234";
// The same road with a card PIN: once a card is in the reader, the login goes through the card and
// the request carries LGNTYP=Y and the PIN as given.
constexpr char kCardDemo[] = "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=123456";

// Every value the login remembered under its registry key, as a map; the map is empty when no
// login has written one, as the awaiting-approval test expects.
std::map<std::string, std::string> RememberedLogin() {
  std::map<std::string, std::string> values;
  ReadReg(platform::HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB\\QVDemo\\User", values);
  return values;
}

// The transaction codes sent through ordinal 22, in order.
std::string Transactions() {
  // Each call through ordinal 22 is one transaction, so joining their CODE fields with a trailing
  // blank gives strings such as "NTUSRLGN NTUSREXT ". Tests compare these whole, so both the order
  // and the count of transactions are checked.
  std::string codes;
  for (int i = 0; i < Bank::Calls(22); ++i) codes += Bank::Field(22, i, "CODE") + " ";
  return codes;
}

using LoginRoadTest = LoginTest;

TEST_F(LoginRoadTest, PasswordLogin) {
  Start();
  const Answer answer = LogIn(kDemo);
  // ASSERT rather than EXPECT: every later check reads state that only a successful login leaves
  // behind.
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.err, "");
  EXPECT_TRUE(answer.buffer);
  EXPECT_EQ(answer.out, "");

  // The route: the server and the application, no card.
  ASSERT_EQ(Bank::Calls(1), 1);
  // The session is opened once, with the application name and the selected server; CERTLOGIN is 0
  // because no card is in the reader.
  EXPECT_EQ(Bank::Field(1, 0, "PARAMS"), "APPNAM=QVDemo ;URL=demo.quorvane.test:80");
  EXPECT_EQ(Bank::Field(1, 0, "CERTLOGIN"), "0");
  EXPECT_EQ(Bank::Calls(8), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(2), 1);  // the PIN check runs for every login
  // The login transaction, then the property download; no card call, no renewal.
  EXPECT_EQ(Transactions(), "NTUSRLGN ");
  EXPECT_EQ(Bank::Field(22, 0, "KIND"), "2000");
  // The fields appear here in alphabetical order, each written as NAME=value followed by " ;",
  // under the section header and with CRLF line ends. RSV49Z is whatever GetWinVersion answers, so
  // the expected text is built at run time.
  EXPECT_EQ(Bank::Field(22, 0, "REQUEST"),
            "[NTUSRLGNX]\r\nAPPNAM=QVDemo ;DRTFLG=Y ;ICCPWD= ;KEYIDT= ;LGNNAM=demo ;LGNPWD=demo1234 "
            ";LGNTYP=N ;RSV49Z=" +
                std::to_string(GetWinVersion()) + " ;URL=demo.quorvane.test:80 ;\r\n");
  EXPECT_EQ(Bank::Calls(24), 1);
  // Ordinals 15, 30 and 17 are the card login, the certificate's state and the renewal. A sum of
  // zero proves none of them ran on the password road.
  EXPECT_EQ(Bank::Calls(15) + Bank::Calls(30) + Bank::Calls(17), 0);

  TUserInfo& user = g_SysInfo->UserInfo;
  EXPECT_EQ(user.GetStatus(), 1);
  EXPECT_EQ(user.GetLoginName(), "demo");
  EXPECT_EQ(user.GetOnlinePwd(), "demo1234");
  EXPECT_EQ(user.GetUserNo(), "U0001");
  EXPECT_FALSE(user.GetCertLogin());
  EXPECT_EQ(user.GetIcNo(), "");
  // The last login time comes from the bank's clock, not from the local one.
  EXPECT_EQ(user.GetLastLogin(), kBankTime);
  EXPECT_EQ(g_SysInfo->CorpInfo.GetGrpRelNbr(), "R0001");
  // Only the certificate flag and the name are remembered; the password is not among the stored
  // values.
  EXPECT_EQ(RememberedLogin(),
            (std::map<std::string, std::string>{{"CertLogin", "N"}, {"LoginName", "demo"}}));
  // The property files came into the installation and were loaded.
  EXPECT_TRUE(std::filesystem::exists(install_.Folder() + "SysProp/sysparam.ini"));
  // 30 comes from the sysparam.ini that the property download has just written.
  EXPECT_EQ(g_SysProperty->GetCertRenewDays(), 30);
  EXPECT_NE(g_AliveThread, nullptr);
  EXPECT_TRUE(Logged("开始创建安全通道"));
  EXPECT_TRUE(Logged("demo成功登录"));

  // Once online, GetSysInfo answers the user's record.
  const Answer info = CallList(GetSysInfo, "SYSTYP=USRINF");
  EXPECT_EQ(info.code, 0) << info.err;
  EXPECT_NE(info.out.find("LGNNAM=demo"), std::string::npos);
  EXPECT_EQ(CallErr(LogoutErr).code, 0);
  // Every buffer the bank handed out during login and logout has been freed.
  EXPECT_EQ(Bank::OutstandingBuffers(), 0);
}

TEST_F(LoginRoadTest, CertificateCardLogin) {
  InsertCard();
  Start();
  const Answer answer = LogIn(kCardDemo);
  ASSERT_EQ(answer.code, 0) << answer.err;
  // With a card in the reader, the session is opened as a certificate login.
  EXPECT_EQ(Bank::Field(1, 0, "CERTLOGIN"), "1");
  // The names bound to the card, then the login through the card.
  EXPECT_EQ(Transactions(), "NTRTVNIC ");
  EXPECT_EQ(Bank::Field(22, 0, "REQUEST"), "[NTRTVNICX]\r\nICCNBR=6229000000000001 ;\r\n");
  ASSERT_EQ(Bank::Calls(15), 1);
  EXPECT_EQ(Bank::Field(15, 0, "CARD"), kCardNumber);
  const std::string request = Bank::Field(15, 0, "REQUEST");
  EXPECT_NE(request.find("ICCPWD=123456 ;"), std::string::npos) << request;
  EXPECT_NE(request.find("LGNTYP=Y ;"), std::string::npos) << request;
  // This only proves that KEYIDT is not sent blank on the card road, unlike the password road's
  // "KEYIDT= ;".
  EXPECT_EQ(request.find("KEYIDT= ;"), std::string::npos) << request;
  // Not due: the bank's clock is months before the certificate's end.
  EXPECT_EQ(Bank::Calls(17), 0);
  EXPECT_TRUE(Logged("证书不需要更新"));

  TUserInfo& user = g_SysInfo->UserInfo;
  EXPECT_TRUE(user.GetCertLogin());
  EXPECT_EQ(user.GetIcNo(), kCardNumber);
  EXPECT_FALSE(user.GetCert().empty());
  EXPECT_EQ(user.GetIccPwd(), kPin);
  EXPECT_EQ(RememberedLogin()["CertLogin"], "Y");
  EXPECT_NE(g_AliveThread, nullptr);
}

TEST_F(LoginRoadTest, AnUnboundCardIsBoundAndTheLoginSentAgain) {
  InsertCard();
  Start();
  const Answer answer = LogIn("LGNTYP=0 ;LGNNAM=cardbind ;LGNPWD=demo1234 ;ICCPWD=123456");
  ASSERT_EQ(answer.code, 0) << answer.err;
  // The first card login is refused because the card is unbound; the second follows the single
  // binding.
  EXPECT_EQ(Bank::Calls(15), 2);
  ASSERT_EQ(Bank::Calls(16), 1);
  const std::string bind = Bank::Field(16, 0, "REQUEST");
  // The binding request carries the card number, the key identifier and the login's name and
  // password, in that order.
  EXPECT_TRUE(bind.starts_with("[NTSETRLTX]\r\nICCNBR=6229000000000001 ;KEYIDT=")) << bind;
  EXPECT_TRUE(bind.ends_with(" ;LGNNAM=cardbind ;LGNPWD=demo1234 ;\r\n")) << bind;
  // The login sent again repeats the first request byte for byte.
  EXPECT_EQ(Bank::Field(15, 0, "REQUEST"), Bank::Field(15, 1, "REQUEST"));
  EXPECT_TRUE(Logged("关联证书卡成功，重新登录"));
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
}

TEST_F(LoginRoadTest, ABindingAwaitingApprovalShowsTheContactTipAndEndsWithoutText) {
  InsertCard();
  Start();
  // The tip, owned by the application object on this silent road, names the user and the login.
  testsupport::ScriptedSession session;
  std::string note;
  hostapi_test::AnswerContactTip(session, note);
  // cardwait is the user whose binding awaits approval. The call answers -9 with an empty text
  // because the user has already been told in the tip.
  const Answer answer = LogIn("LGNTYP=0 ;LGNNAM=cardwait ;LGNPWD=demo1234 ;ICCPWD=123456");
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "");
  EXPECT_FALSE(answer.buffer);
  EXPECT_TRUE(session.Done());
  // The tip is the BAS0054 message text with the user and login filled in.
  EXPECT_EQ(note, GetMessageText("BAS0054  ;Wait User(cardwait)", false));
  EXPECT_NE(note.find("Wait User(cardwait)"), std::string::npos) << note;
  EXPECT_EQ(Bank::Calls(15), 1);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_TRUE(RememberedLogin().empty());
  // The route was released once: the session and the channel.
  EXPECT_EQ(Bank::Calls(2), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(3), 1);
  EXPECT_EQ(g_AliveThread, nullptr);
}

TEST_F(LoginRoadTest, ASecondCertificateLoginFailureEndsTheLoginWithoutASecondBinding) {
  InsertCard();
  Start();
  // After the binding, a second refusal is final: the road binds only once, and the bank's text
  // from the last refusal reaches the host as sent.
  Bank::FailNext("ORD=15 ;FAULT=ERROR ;TEXT=NCB3101 still not bound ;");
  const Answer answer = LogIn("LGNTYP=0 ;LGNNAM=cardbind ;LGNPWD=demo1234 ;ICCPWD=123456");
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "NCB3101 still not bound");
  EXPECT_EQ(Bank::Calls(15), 2);
  EXPECT_EQ(Bank::Calls(16), 1);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
}

TEST_F(LoginRoadTest, ABindingRefusedIsQVSM069) {
  InsertCard();
  Start();
  Bank::FailNext("ORD=16 ;FAULT=ERROR ;TEXT=NCB3001 证书卡不存在 ;");
  // A binding the bank refuses with a text passes that text on, converted by GbkText.
  EXPECT_EQ(LogIn("LGNTYP=0 ;LGNNAM=cardbind ;LGNPWD=demo1234 ;ICCPWD=123456").err,
            platform::GbkText("NCB3001 证书卡不存在"));
  UseBank();
  // A binding answer with AUTSTS=X carries no error text, so the step answers with QVSM069 and its
  // own text, the code followed by one blank.
  SetReply("NTSETRLT", "[NTSETRLTZ]\r\nAUTSTS=X ;\r\n");
  EXPECT_EQ(LogIn("LGNTYP=0 ;LGNNAM=cardbind ;LGNPWD=demo1234 ;ICCPWD=123456").err,
            "QVSM069 " + platform::GbkText("证书卡与用户关联失败！"));
  EXPECT_TRUE(Logged("关联数字证书卡失败！QVSM069"));
}

TEST_F(LoginRoadTest, ARenewalDueIsAskedForAndSentOnOk) {
  // The bank's clock is 2027-03-01, fourteen days before the certificate ends on 2027-03-15. That
  // is inside the 30-day window, so the renewal is due.
  UseBank(kCards, "20270301093000");
  InsertCard();
  Start();
  // Button 1 is the OK answer to the renewal question.
  ui_.AnswerButton(1);
  const Answer answer = LogIn(kCardDemo);
  ASSERT_EQ(answer.code, 0) << answer.err;
  ASSERT_EQ(Boxes().size(), 1u);
  // The question names the certificate's end, so its year appears in the box.
  EXPECT_NE(Boxes()[0].find("2027"), std::string::npos) << Boxes()[0];
  ASSERT_EQ(Bank::Calls(17), 1);
  EXPECT_EQ(Bank::Field(17, 0, "CARD"), kCardNumber);
  EXPECT_FALSE(Bank::Field(17, 0, "DATA").empty());
  EXPECT_TRUE(Logged("更新证书完毕"));
  EXPECT_FALSE(Logged("用户取消了证书更新"));
  EXPECT_EQ(qvcrypt_test::Crypt().outstandingBuffers(), 0);
}

// The server's date is the bank's, whatever the local zone's summer time does between the local
// clock and the bank's: here Lord Howe in winter and the bank's clock at 23:35 on a day of its
// summer, one day before the window reaches the certificate's end on 2027-03-15.
TEST_F(LoginRoadTest, TheServerDateIsTheBanksAcrossTheLocalSummerTime) {
  // A POSIX zone string for Lord Howe: standard time is UTC+10:30, summer time is UTC+11 from the
  // first Sunday of October to the first Sunday of April. The summer shift is half an hour.
  testsupport::TimeZone zone("LHST-10:30LHDT-11,M10.1.0,M4.1.0");
  // The keep-alive thread may read the clock until the test object goes: the function holds
  // its time.
  platform::SetClock([] { return testsupport::UtcSeconds(2026, 7, 1) * 1000; });
  UseBank(kCards, "20270212233500");
  InsertCard();
  Start();
  const Answer answer = LogIn(kCardDemo);
  ASSERT_EQ(answer.code, 0) << answer.err;
  // The date is stored exactly as the bank sent it.
  EXPECT_EQ(g_SysInfo->BaseInfo.GetServerTime().GetDateTime(), "20270212233500");
  EXPECT_TRUE(Boxes().empty()) << testing::PrintToString(Boxes());
  EXPECT_TRUE(Logged("证书不需要更新"));
  EXPECT_EQ(CallErr(LogoutErr).code, 0);  // no keep-alive thread left while the zone goes back
}

TEST_F(LoginRoadTest, ADeclinedRenewalLetsTheLoginGoOn) {
  UseBank(kCards, "20270301093000");
  InsertCard();
  Start();
  // Button 2 declines the question; the renewal is not sent, but the login still succeeds.
  ui_.AnswerButton(2);
  const Answer answer = LogIn(kCardDemo);
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(Bank::Calls(17), 0);
  EXPECT_TRUE(Logged("用户取消了证书更新"));
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
}

TEST_F(LoginRoadTest, ANewAuthorityCardAsksTheBankOnlyWhenTheWindowReachesTheEnd) {
  // Not yet in the window: the bank is not asked.
  UseBank("ICCNBR=6229000000000001 ;STATE=FRMINIDNL ;\n");
  InsertCard(true);
  Start();
  // With the fixture's default bank clock, the certificate's end is outside the window.
  ASSERT_EQ(LogIn(kCardDemo).code, 0);
  EXPECT_EQ(Bank::Calls(30), 0);
  // In the window, a state that needs none.
  UseBank("ICCNBR=6229000000000001 ;STATE=FRMINIFIN ;\n", "20270301093000");
  ASSERT_EQ(LogIn(kCardDemo).code, 0);
  // Each UseBank starts fresh call counts, so each count here covers one login. The state
  // FRMINIFIN is read once and leads to no renewal.
  EXPECT_EQ(Bank::Calls(30), 1);
  EXPECT_EQ(Bank::Calls(17), 0);
  // In the window, a state that needs one: the question, declined.
  UseBank("ICCNBR=6229000000000001 ;STATE=FRMINIDNL ;\n", "20270301093000");
  ui_.AnswerButton(2);
  ASSERT_EQ(LogIn(kCardDemo).code, 0);
  // The state is read once and the question shown; declining it sends nothing to ordinal 17.
  EXPECT_EQ(Bank::Calls(30), 1);
  EXPECT_TRUE(Logged("用户取消了证书更新"));
}

// An empty CERT_RENEW_DAYS is a window of 0 days for the renewal (the bank is asked only after
// the certificate's end), though GetCertRenewDays answers 30 for it.
TEST_F(LoginRoadTest, AnEmptyRenewalWindowIsZeroDaysForTheRenewal) {
  UseBank("ICCNBR=6229000000000001 ;STATE=FRMINIFIN ;\n", "20270301093000");
  InsertCard(true);
  Start();
  ASSERT_EQ(LogIn(kCardDemo).code, 0);
  // The sample's 30 days reach past the end on 2027-03-15.
  EXPECT_EQ(Bank::Calls(30), 1);
  TIni sysParam;
  StoreGetIni(storekeys::kPropSysParam, sysParam);
  sysParam.WriteProperty("OTHER", "CERT_RENEW_DAYS", "");
  StoreSetIni(storekeys::kPropSysParam, sysParam);
  // The property getter falls back to 30 for the empty value, while the renewal reads it as 0
  // days.
  EXPECT_EQ(g_SysProperty->GetCertRenewDays(), 30);
  EXPECT_EQ(CertRenewWindow(*g_SysProperty), 0);
  // Run the renewal step directly: with a window of 0 days and the end still fourteen days ahead,
  // the bank is not asked, so the count stays at 1.
  loginsteps::RequestUpdateCert();
  EXPECT_EQ(Bank::Calls(30), 1);
  EXPECT_TRUE(Logged("证书不需要更新"));
}

TEST_F(LoginRoadTest, ARefusedRenewalRollsTheSessionBack) {
  UseBank(kCards, "20270301093000");
  InsertCard();
  Start();
  ui_.AnswerButton(1);
  // The renewal is sent after the session became online, so its refusal must undo the login.
  Bank::FailNext("ORD=17 ;FAULT=ERROR ;TEXT=NCB3003 renewal refused ;");
  const Answer answer = LogIn(kCardDemo);
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "NCB3003 renewal refused");
  EXPECT_FALSE(answer.buffer);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  // The roll-back sends a logout transaction after the card's names, and no login transaction
  // appears.
  EXPECT_EQ(Transactions(), "NTRTVNIC NTUSREXT ");
  EXPECT_EQ(g_AliveThread, nullptr);
  // The session and the channel were released once each.
  EXPECT_EQ(Bank::Calls(2), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(3), 1);
}

TEST_F(LoginRoadTest, AFailedPropertyDownloadRollsTheSessionBack) {
  Start();
  Bank::FailNext("ORD=24 ;FAULT=ERROR ;TEXT=NCB2001 下载失败 ;");
  const Answer answer = LogIn(kDemo);
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, platform::GbkText("NCB2001 下载失败"));
  EXPECT_FALSE(answer.buffer);
  EXPECT_EQ(Transactions(), "NTUSRLGN NTUSREXT ");
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(Bank::Calls(2), 1);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(3), 1);
  // After the roll-back, nobody is online, so a logout answers -4.
  EXPECT_EQ(CallErr(LogoutErr).code, -4);
}

// Each failure of the route and of the transaction reaches the host as its text; nothing stays
// open or online.
TEST_F(LoginRoadTest, RouteAndTransactionFailuresReachTheHost) {
  // The bank hands out a certificate for the card.
  const auto useIssuedCertificate = [this] {
    PutBankFile("issued.pem", qvcrypt::softcard::ReissueCert(qvcrypt_test::TestCa(), qvcrypt_test::Holder(),
                                                             qvcrypt_test::HolderOptions())
                                  .certPem);
    UseBank("ICCNBR=6229000000000001 ;CERT=issued.pem ;\n");
  };
  // One failing login: what to arrange before it, the host's parameters, and the exact text the
  // host must read (empty where the user was told in a box).
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* params;
    std::string err;
  };
  const std::vector<Case> cases = {
      {"session", [] { Bank::FailNext("ORD=1 ;FAULT=NOCONN ;"); }, kDemo,
       "NCB0101 Cannot connect to the server."},
      {"server time", [] { Bank::FailNext("ORD=8 ;FAULT=ERROR ;"); }, kDemo,
       "QVSM064 " + platform::GbkText("无法取得服务器时间。")},
      {"channel", [this] { std::filesystem::remove(install_.Folder() + "SysData/qv_chain.dat"); }, kDemo,
       "g_QVCrypt->pCreateFSE failed."},
      {"password", [] {}, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=wrong", "NCB1001 Wrong login name or password."},
      {"PIN", [this] { InsertCard(); }, "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=demo1234 ;ICCPWD=654321",
       "NC0201 " + platform::GbkText("证书卡密码错误，还可以再试2次。")},
      {"PIN as QVSM066",
       [this] {
         InsertCard();
         // The PIN check fails with QVSM066 padded by blanks. The step reads the code despite the
         // blanks and answers QVSM067 with its own text instead of passing the text on.
         qvcrypt_test::Crypt().failNext(2, "  QVSM066 ");
       },
       kCardDemo, "QVSM067 " + platform::GbkText("证书卡密码错误。请检查后重试，多次输错将锁定证书卡。")},
      {"no certificate",
       [this] {
         InsertCard();
         // Reading the certificate fails without a text, so the step answers QVSM065 with its own
         // text.
         qvcrypt_test::Crypt().failNext(18, "");
       },
       kCardDemo, "QVSM065 " + platform::GbkText("无法从证书卡读取证书。")},
      {"no such user", [] {}, "LGNTYP=0 ;LGNNAM=nobody ;LGNPWD=x", "NCB1002 Unknown login name."},
      {"certificate login",
       [this] {
         InsertCard();
         Bank::FailNext("ORD=15 ;FAULT=ERROR ;TEXT=NCB1003 certificate refused ;");
       },
       kCardDemo, "NCB1003 certificate refused"},
      {"key identifier",
       [this] {
         InsertCard();
         // Reading the key identifier fails without a text, which gives QVFR038.
         qvcrypt_test::Crypt().failNext(20, "");
       },
       kCardDemo, "QVFR038 " + platform::GbkText("无法从证书卡读取密钥标识。")},
      {"certificate download",
       [this] {
         InsertCard();
         // The certificate does not load and the bank offers no file, so the download fails with
         // the bank's NCB2002 text.
         qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
       },
       kCardDemo, "NCB2002 No such file."},
      {"certificate installation",
       [this, useIssuedCertificate] {
         InsertCard();
         useIssuedCertificate();
         qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
         qvcrypt_test::Crypt().failNext(27, "The card is write-protected.");
       },
       kCardDemo, "The card is write-protected."},
      // QVCrypt fails without a text: the step's own.
      {"PIN check without a text",
       [this] {
         InsertCard();
         qvcrypt_test::Crypt().failNext(2, "");
       },
       kCardDemo, "BAS0099 " + platform::GbkText("无法校验证书卡密码。")},
      {"certificate installation without a text",
       [this, useIssuedCertificate] {
         InsertCard();
         useIssuedCertificate();
         qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
         qvcrypt_test::Crypt().failNext(27, "");
       },
       kCardDemo, "BAS0094 " + platform::GbkText("无法将新证书安装到证书卡中。")},
      // The steps stop after telling the user: no text, no login sent.
      {"certificate installed",
       [this, useIssuedCertificate] {
         InsertCard();
         useIssuedCertificate();
         // Download and installation succeed. The steps tell the user in a box and stop with no
         // text, before any card login is sent.
         qvcrypt_test::Crypt().failNext(13, "No certificate to load.");
       },
       kCardDemo, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    c.arrange();
    // Capture the counters before the login, so each case checks exactly one session close and one
    // channel release of its own.
    const int closed = Bank::Calls(2);
    const int released = qvcrypt_test::Crypt().callCount(3);
    const Answer answer = LogIn(c.params);
    EXPECT_EQ(answer.code, -9);
    EXPECT_EQ(answer.err, c.err);
    EXPECT_FALSE(answer.buffer);
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
    EXPECT_EQ(Bank::Calls(2), closed + 1);
    EXPECT_EQ(qvcrypt_test::Crypt().callCount(3), released + 1);
    if (c.err.empty()) {
      // Only the case that stops after telling the user is guaranteed to send no card login; other
      // cases may fail after ordinal 15.
      EXPECT_EQ(Bank::Calls(15), 0);  // no login sent
    }
    EXPECT_EQ(g_AliveThread, nullptr);
    qvcrypt_test::Crypt().reset();
    RemoveCard();
    std::filesystem::remove(install_.Folder() + "Card/card.txt");
    testsupport::WriteFile(install_.Folder() + "SysData/qv_chain.dat", qvcrypt_test::TestCa().certPem);
    UseBank();
  }
}

TEST_F(LoginRoadTest, NoServerConfiguredFailsBeforeAnyLibraryCall) {
  Start();
  // A blank selection and an empty host list leave no server to connect to. The login must fail
  // before the library opens a session or a channel.
  SetSetting("connect", "selected", "  ");
  SaveSettingsSection("hosts", QVPropertyVector());
  const int channels = qvcrypt_test::Crypt().callCount(1);
  const Answer answer = LogIn(kDemo);
  EXPECT_EQ(answer.code, -9);
  EXPECT_NE(answer.err.find("No bank server is configured"), std::string::npos) << answer.err;
  EXPECT_EQ(Bank::Calls(1), 0);
  EXPECT_EQ(qvcrypt_test::Crypt().callCount(1), channels);
}

TEST_F(LoginRoadTest, BlankNameOrPasswordIsRefusedBeforeAnythingIsSent) {
  Start();
  const Answer name = LogIn("LGNTYP=0 ;LGNNAM=   ;LGNPWD=demo1234");
  EXPECT_EQ(name.code, -9);
  EXPECT_TRUE(IsCoded(name.err, "BAS0010"));
  const Answer password = LogIn("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=  ");
  EXPECT_TRUE(IsCoded(password.err, "BAS0011"));
  // With neither field given, the name is checked first, so BAS0010 answers.
  const Answer both = LogIn("LGNTYP=0");
  EXPECT_TRUE(IsCoded(both.err, "BAS0010"));
  EXPECT_EQ(Bank::Calls(1), 0);
}

TEST_F(LoginRoadTest, TheNameIsSentTrimmedAndStoredAsGiven) {
  Start();
  ASSERT_EQ(LogIn("LGNTYP=0 ;LGNNAM=  demo  ;LGNPWD=demo1234").code, 0);
  EXPECT_NE(Bank::Field(22, 0, "REQUEST").find(" ;LGNNAM=demo ;"), std::string::npos);
  EXPECT_EQ(g_SysInfo->UserInfo.GetLoginName(), "  demo ");  // the separator " ;" takes one blank
  // The registry keeps the trimmed name, while UserInfo keeps the parameter value.
  EXPECT_EQ(RememberedLogin()["LoginName"], "demo");
}

TEST_F(LoginRoadTest, FieldsTheBankWouldReadOtherwiseAreRefusedBeforeSending) {
  InsertCard();
  Start();
  const std::string refused = platform::GbkText("请求消息包含非法字符！");
  // A markup-like sequence or a control byte in any field would change how the bank reads the
  // request. Each is refused with one GBK text before the request is sent.
  for (const char* params : {"LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo<+Rx7Ytsc/>1234",
                             "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=demo\x01"
                             "1234",
                             "LGNTYP=0 ;LGNNAM=carddemo<+Nx7Ytsc/> ;LGNPWD=demo1234 ;ICCPWD=123456"}) {
    SCOPED_TRACE(params);
    const Answer answer = LogIn(params);
    EXPECT_EQ(answer.code, -9);
    EXPECT_EQ(answer.err, refused);
  }
  EXPECT_EQ(Bank::Calls(15), 0);
  EXPECT_EQ(Transactions().find("NTUSRLGN"), std::string::npos);
}

TEST_F(LoginRoadTest, StoredCredentialsLogOnSilentlyAfterALogin) {
  Start();
  // Right after the initialisation the passwords are empty: the dialog road, which with nobody
  // to answer the dialog ends as cancelled.
  const Answer dialog = LogIn("LGNTYP=-1");
  // -7 with BAS0008 is the answer of a dialog closed unanswered.
  EXPECT_EQ(dialog.code, -7);
  EXPECT_TRUE(IsCoded(dialog.err, "BAS0008"));
  ASSERT_EQ(LogIn(kDemo).code, 0);
  // A new login ends the session first, then logs on with what the store kept.
  const Answer again = LogIn("LGNTYP=-1");
  ASSERT_EQ(again.code, 0) << again.err;
  // The NTUSREXT between the two logins is the first session ending before the stored credentials
  // log on again.
  EXPECT_EQ(Transactions(), "NTUSRLGN NTUSREXT NTUSRLGN ");
  EXPECT_NE(g_AliveThread, nullptr);
}

TEST_F(LoginRoadTest, OnlyAnOnlineLoginStartsTheKeepAliveThread) {
  Start();
  // The offline road's session starts none either (tests/dialogs/).
  for (const char* params : {"LGNTYP=1", "LGNTYP= 0", "PARENT=0x10"}) {
    const Answer answer = LogIn(params);
    EXPECT_EQ(answer.code, -7) << params;
    EXPECT_TRUE(IsCoded(answer.err, "BAS0008")) << params;
  }
  // PARENT=0x10 became the application's handle, 16, even though the dialog was cancelled.
  EXPECT_EQ(vcl::Application->Handle(), reinterpret_cast<platform::HWND>(16));
  // Type 3 answers 0 when the stored card password did not change, with nobody online.
  const Answer three = LogIn("LGNTYP=3");
  EXPECT_EQ(three.code, 0) << three.err;
  EXPECT_TRUE(three.buffer);
  EXPECT_EQ(g_AliveThread, nullptr);
  ASSERT_EQ(LogIn(kDemo).code, 0);
  EXPECT_NE(g_AliveThread, nullptr);
}

TEST_F(LoginRoadTest, AnOfflineSessionIsEndedByAnOnlineLoginOnly) {
  Start();
  // Status 2 is the offline session that the roads below must leave in place.
  g_SysInfo->UserInfo.SetStatus(2);
  // Roads that never reach the bank leave it: the dialog closed unanswered, the refused names.
  const struct {
    const char* params;
    int code;
  } roads[] = {{"LGNTYP=1", -7}, {"LGNTYP=0 ;LGNNAM=  ;LGNPWD=demo1234", -9}, {"LGNTYP=0 ;LGNNAM=demo", -9}};
  for (const auto& road : roads) {
    EXPECT_EQ(LogIn(road.params).code, road.code) << road.params;
    EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 2) << road.params;
  }
  ASSERT_EQ(LogIn(kDemo).code, 0);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
}

TEST_F(LoginRoadTest, ALoginWithoutAResultBufferSendsNothing) {
  Start();
  ASSERT_EQ(LogIn(kDemo).code, 0);
  char err[QVBASE_ERR_SIZE] = {};
  int length = -1;
  // Without a result pointer, the call refuses with BAS0009 and leaves the length untouched, at
  // -1.
  EXPECT_EQ(Login(kDemo, nullptr, &length, err), -9);
  EXPECT_TRUE(IsCoded(err, "BAS0009"));
  EXPECT_EQ(length, -1);
  // The session it found stays as it was.
  EXPECT_EQ(Transactions(), "NTUSRLGN ");
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
}

TEST_F(LoginRoadTest, AFailedSessionIsLoggedAfterTheCallEnds) {
  Start();
  Bank::FailNext("ORD=1 ;FAULT=NOCONN ;");
  ASSERT_EQ(LogIn(kDemo).code, -9);
  const std::vector<std::string> lines = LogLines();
  // Index of the first log line containing the GBK form of the text, or -1 if none does.
  const auto at = [&](const std::string& utf8) {
    const std::string text = platform::GbkText(utf8);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  const int ended = at("g_QVCom->pInitCom()完毕");
  ASSERT_GE(ended, 0);
  // The InitCom error is logged on the line right after the one that ends the call, not before it.
  EXPECT_EQ(at("InitCom错:NCB0101 Cannot connect to the server."), ended + 1);
}

TEST_F(LoginRoadTest, AnOnlineSessionThatCannotBeEndedFailsTheLogin) {
  // A short keep-alive period makes the probe run soon; a short stop timeout makes the wait for
  // the held probe give up quickly.
  testsupport::EnvScope period("QV_KEEPALIVE_PERIOD", "10");
  testsupport::EnvScope stop("QV_KEEPALIVE_STOP_TIMEOUT", "50");
  Start();
  ASSERT_EQ(LogIn(kDemo).code, 0);
  Bank::FailNext("ORD=7 ;FAULT=HOLD ;");
  while (Bank::HeldCalls() == 0) std::this_thread::yield();
  // The keep-alive probe is held: its stop times out, the session stays.
  const Answer answer = LogIn(kDemo);
  // Release the held probe only after the answer is read, so the thread can finish before
  // teardown.
  Bank::Release();
  EXPECT_EQ(answer.code, -9);
  // The failed stop is the answer; no logout is sent, so the first session stays online.
  EXPECT_EQ(answer.err, "[QVBase][AliveThread]Stop AliveThread timeout!");
  EXPECT_EQ(Transactions(), "NTUSRLGN ");
}

TEST_F(LoginRoadTest, WhileALogoutRunsLoginAndInitModuleAreRefused) {
  Start();
  ASSERT_EQ(LogIn(kDemo).code, 0);
  // Hold the logout transaction so that the other thread calls in while the logout is still
  // running.
  Bank::FailNext("ORD=22 ;KEY=NTUSREXT ;FAULT=HOLD ;");
  Answer login, init;
  std::thread other([&] {
    while (Bank::HeldCalls() == 0) std::this_thread::yield();
    login = LogIn(kDemo);
    init = CallList(InitModule, hostapi_test::kInitParams);
    // Release the logout only after both refusals, so they are certain to have happened while it
    // ran.
    Bank::Release();
  });
  const Answer logout = CallErr(LogoutErr);
  other.join();
  for (const Answer& answer : {login, init}) {
    EXPECT_EQ(answer.code, -9);
    EXPECT_TRUE(IsCoded(answer.err, "BAS0013"));
  }
  EXPECT_EQ(logout.code, 0) << logout.err;
  EXPECT_EQ(Transactions(), "NTUSRLGN NTUSREXT ");
  // Neither the refused calls nor the logout leave the login lock held.
  EXPECT_FALSE(g_LoginLock().Held());
}

TEST_F(LoginRoadTest, ASecondThreadIsRefusedWhileALoginRuns) {
  Start();
  // Hold the first login inside opening the session, so that the second call arrives while the
  // first holds the lock.
  Bank::FailNext("ORD=1 ;FAULT=HOLD ;");
  Answer first;
  std::thread login([&] { first = LogIn(kDemo); });
  while (Bank::HeldCalls() == 0) std::this_thread::yield();
  const Answer second = LogIn(kDemo);
  EXPECT_EQ(second.code, -9);
  EXPECT_TRUE(IsCoded(second.err, "BAS0013"));
  Bank::Release();
  login.join();
  // The first login completes normally once released; the refusal of the second did not disturb
  // it.
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_FALSE(g_LoginLock().Held());
}

}  // namespace
}  // namespace login_test
