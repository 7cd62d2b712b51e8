// QVBaseV1's host API on a whole installation against the scripted bank: each call on the
// calling thread's objects, the not-initialised and not-online answers, the session calls on an
// online session, and the login roads' refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "bridges/qvcom.h"
#include "core/iniplus.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/threads.h"
#include "session/globalvar.h"
#include "session/hostparams.h"
#include "session/loginroads.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/threadobjects.h"
#include "tests/support/callthread.h"
#include "tests/support/envscope.h"
#include "tests/support/fakeclock.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/scripted_session.h"
#include "vcl/forms.h"
#include "vcl/input.h"

namespace hostapi_test {
namespace {

using platform::GbkText;

using V1HostApiTest = HostApiTest;

TEST_F(V1HostApiTest, EveryCallButInitModuleAndFreeBufferNeedsTheThreadsObjects) {
  EXPECT_EQ(CallList(Login, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926").err, kNotInited);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").err, kNotInited);
  EXPECT_EQ(CallErr(Logout).err, kNotInited);
  EXPECT_EQ(CallErr(SetAlive).err, kNotInited);
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(SetConfig(1, err), -9);
  EXPECT_STREQ(err, kNotInited);
  EXPECT_EQ(FreeBuffer(nullptr, err), 0);
  EXPECT_STREQ(err, "");
}

TEST_F(V1HostApiTest, InitModuleFillsTheThreadsSixSlotsAndAnswersTheModules) {
  install_.Set("Other", {{"Pattern", ""}});
  const STLUtil::StringMap answer = hostparams::Parse(Init().c_str());
  ASSERT_EQ(answer.size(), 2u);
  EXPECT_NE(answer.at("QVCOM"), "0");
  EXPECT_NE(answer.at("QVCRYPT"), "0");
  EXPECT_NE(answer.at("QVCOM"), answer.at("QVCRYPT"));

  const ThreadObjects& objects = CurrentThreadObjects();
  EXPECT_NE(objects.com.Get(), nullptr);
  EXPECT_NE(objects.crypt.Get(), nullptr);
  EXPECT_NE(objects.sysProperty.Get(), nullptr);
  EXPECT_NE(objects.translate.Get(), nullptr);
  EXPECT_NE(objects.globalVar.Get(), nullptr);
  EXPECT_EQ(Info().BaseInfo.GetAppNam(), "QVDemo");
  EXPECT_EQ(Info().BaseInfo.GetConnTyp(), 1);
  EXPECT_EQ(Info().LocalFile.GetRootDir(), install_.Folder());
  // The default skin's section of pattern.ini reached the style tables.
  EXPECT_EQ(Info().SysPattern.GetColor("ftForm"), -2147483640);

  // A second InitModule releases the block and fills it anew.
  Info().CorpInfo.SetRelNbr("R1");
  Init();
  EXPECT_EQ(Info().CorpInfo.GetRelNbr(), "");
}

TEST_F(V1HostApiTest, ABadInitModuleLeavesTheThreadNotInitialised) {
  const struct {
    const char* params;
    const char* text;
  } cases[] = {
      {"CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=../QVDemo ;CONTYP=1", "BAS0002 Invalid application name."},
      {"APPNAM=QVDemo", "BAS0003 Invalid connection method."},
      {"APPNAM=NoSuchApp ;CONTYP=1", nullptr},  // the registry has no installation of it
  };
  for (const auto& c : cases) {
    Init();
    const Answer answer = CallList(InitModule, c.params);
    EXPECT_EQ(answer.code, -9) << c.params;
    EXPECT_FALSE(answer.buffer) << c.params;
    if (c.text != nullptr) {
      EXPECT_EQ(answer.err, c.text);
    }
    EXPECT_FALSE(answer.err.empty()) << c.params;
    EXPECT_TRUE(CurrentThreadObjects().Empty()) << c.params;
  }
}

TEST_F(V1HostApiTest, WithoutAnOnlineUserTheSessionCallsAnswerNotOnline) {
  Init();
  const std::string notOnline = "BAS0001 " + GbkText("当前没有联机登录的用户。");
  EXPECT_EQ(CallErr(Logout).code, -4);
  EXPECT_EQ(CallErr(Logout).err, notOnline);
  EXPECT_EQ(CallErr(SetAlive).err, notOnline);
  const Answer info = CallList(GetSysInfo, "SYSTYP=USRINF");
  EXPECT_EQ(info.code, -4);
  EXPECT_FALSE(info.buffer);

  // SetConfig: types 2 and 3 need an online user, types 4 and 5 a card user; the communication
  // settings close at once without a display; the types without a dialog are refused.
  const std::string noDialog = "BAS0016 " + GbkText("没有此类设置窗口。");
  const std::string cancelled = "BAS0008 " + GbkText("用户取消操作");
  const std::string notCardUser = "BAS0007 " + GbkText("非证书卡用户不能进行该操作");
  const struct {
    int type;
    int code;
    const std::string& text;
  } cases[] = {{2, -4, notOnline},   {3, -4, notOnline}, {1, -7, cancelled}, {4, -6, notCardUser},
               {5, -6, notCardUser}, {0, -9, noDialog},  {6, -9, noDialog},  {-1, -9, noDialog}};
  for (const auto& c : cases) {
    char err[QVBASE_ERR_SIZE];
    EXPECT_EQ(SetConfig(c.type, err), c.code) << c.type;
    EXPECT_EQ(err, c.text) << c.type;
  }
}

TEST_F(V1HostApiTest, AnOnlineSessionAnswersItsInformationAndProbes) {
  Init();
  LogIn();
  const Answer info = CallList(GetSysInfo, "SYSTYP=USRINF");
  ASSERT_EQ(info.code, 0) << info.err;
  const STLUtil::StringMap items = hostparams::Parse(info.out.c_str());
  EXPECT_EQ(items.at("LGNNAM"), "demo");
  EXPECT_EQ(items.at("USRNAM"), Info().UserInfo.GetUseName());
  EXPECT_EQ(items.at("ICCLGN"), "N");
  EXPECT_EQ(items.count("ICCNBR"), 0u);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=CORINF").err, "BAS0014 " + GbkText("没有此类系统信息。"));

  const int probes = Bank::Calls(7);
  EXPECT_EQ(CallErr(SetAlive).code, 0);
  EXPECT_EQ(Bank::Calls(7), probes + 1);
  EXPECT_EQ(Bank::Field(7, probes, "TEXT"), " ");
}

TEST_F(V1HostApiTest, LogoutEndsTheSessionAndResetsItsParts) {
  Init();
  LogIn();
  TGlobalVar& record = CurrentThreadObjects().globalVar.Required();
  record.SetLoginInfo("demo", "31415926", "");
  record.StartAlive();
  Info().CorpInfo.SetRelNbr("R1");

  const Answer answer = CallErr(Logout);
  EXPECT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(answer.err, "");
  EXPECT_FALSE(record.AliveRunning());
  EXPECT_EQ(Bank::Calls(22), 2);  // the login and NTUSREXT
  EXPECT_EQ(Bank::Field(22, 1, "CODE"), "NTUSREXT");
  EXPECT_EQ(Bank::Calls(2), 1);  // the session closed
  EXPECT_EQ(Info().UserInfo.GetStatus(), 0);
  EXPECT_EQ(Info().CorpInfo.GetRelNbr(), "");
  EXPECT_EQ(Info().BaseInfo.GetAppNam(), "QVDemo");
  EXPECT_EQ(record.m_Password, "31415926");  // kept for the login of type -1
  EXPECT_EQ(CallErr(Logout).code, -4);
}

TEST_F(V1HostApiTest, LoginRefusalsBeforeAnyRoad) {
  Init();
  const struct {
    const char* params;
    std::string text;
  } cases[] = {
      {"LGNTYP=0 ;LGNNAM= ;LGNPWD=31415926", GbkText("用户登录名不能为空")},
      {"LGNTYP=0 ;LGNNAM=demo ;LGNPWD=  ", GbkText("用户密码不能为空")},
  };  // the other types open the online login dialog (tests/dialogs/)
  for (const auto& c : cases) {
    const Answer answer = CallList(Login, c.params);
    EXPECT_EQ(answer.code, -9) << c.params;
    EXPECT_EQ(answer.err, c.text) << c.params;
    EXPECT_FALSE(answer.buffer) << c.params;
  }
  EXPECT_EQ(Bank::Calls(1), 0);  // no session opened
  char err[QVBASE_ERR_SIZE];
  EXPECT_EQ(Login("LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926", nullptr, nullptr, err), -9);
  EXPECT_STREQ(err, ("BAS0009 " + GbkText("无法为结果分配内存。")).c_str());
}

TEST_F(V1HostApiTest, EachThreadHasItsOwnSession) {
  Init();
  Answer other;
  std::thread([&] { other = CallList(GetSysInfo, "SYSTYP=USRINF"); }).join();
  EXPECT_EQ(other.err, kNotInited);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").code, -4);  // this thread's: initialised
}

// The login on the installation; the server's name in the registry in mixed case.
class V1LoginTest : public hostapi_test::V1LoginFixture {
 protected:
  V1LoginTest() : V1LoginFixture(std::nullopt, "Demo.Quorvane.Test:80") {}

  // The sample bank with its clock at the time (yyyymmddhhmmss), and the card of its user
  // carddemo (certificate ending on 2027-03-15) in the reader.
  void UseCardBankAt(const std::string& time) {
    std::string bank = hostapi_test::SampleBankWithUsers("");
    const std::string speed = "SPEED=12345 ;";
    bank.insert(bank.find(speed) + speed.size(), "TIME=" + time + " ;");
    install_.WithBank(bank).WithCard("6229000000000001", "27182818");
    Bank::Reset(install_.BankFolder());
    qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
  }
};

TEST_F(V1LoginTest, SilentLoginFillsThePartsAndAnswersTheSessionsSections) {
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM= demo ;LGNPWD=31415926 ");
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(Bank::Field(1, 0, "PARAMS"), "APPNAM=QVDemo ;URL=demo.quorvane.test:80");
  EXPECT_EQ(Info().UserInfo.GetStatus(), 1);
  EXPECT_EQ(Info().UserInfo.GetLoginName(), "demo");
  EXPECT_EQ(Info().UserInfo.GetUserNo(), "U0001");
  EXPECT_EQ(Info().UserInfo.GetAdmType(), 'A');
  EXPECT_EQ(Record().m_LoginName, "demo");
  EXPECT_EQ(Record().m_Password, "31415926");
  EXPECT_TRUE(Record().AliveRunning());
  // The properties were downloaded and loaded into the thread's reference data.
  EXPECT_EQ(Bank::Calls(24), 1);
  EXPECT_FALSE(CurrentThreadObjects().sysProperty.Required().fldDef.ListSection().empty());
  // The result: the session's sections, the user's among them.
  EXPECT_NE(answer.out.find("[USERINFO]"), std::string::npos);
  EXPECT_NE(answer.out.find("LOGINNAME=demo ;"), std::string::npos);
  EXPECT_NE(answer.out.find("[BASEINFO]"), std::string::npos);

  // Login "-1" logs in again with the record's credentials.
  ASSERT_EQ(CallErr(Logout).code, 0);
  EXPECT_FALSE(Record().AliveRunning());
  const Answer again = CallList(Login, "LGNTYP=-1");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(Bank::Calls(1), 2);
  EXPECT_EQ(Info().UserInfo.GetStatus(), 1);
  EXPECT_EQ(CallList(GetSysInfo, "SYSTYP=USRINF").code, 0);
}

// What SetAlive and GetSysInfo answer on the calling thread: their codes and the login name.
std::string OnlineState() {
  const Answer alive = CallErr(SetAlive);
  const Answer info = CallList(GetSysInfo, "SYSTYP=USRINF");
  return std::to_string(alive.code) + alive.err + " " + std::to_string(info.code) + info.err + " " +
         hostparams::Parse(info.out.c_str())["LGNNAM"];
}

// The keep-alive threads' probes among the calls recorded from call from on: the threads other
// than the hosts' that probed, and whether every probe was answered. One pass over the record,
// which the keep-alive threads keep growing.
struct KeepAliveProbes {
  std::set<std::string> threads;
  bool allAnswered = true;
};
KeepAliveProbes ProbesSince(int from, const std::set<std::string>& hosts) {
  const testsupport::BankLibrary& bank = Bank::Library();
  KeepAliveProbes probes;
  const int count = bank.CallCount();
  for (int i = from; i < count; ++i) {
    if (bank.CallField(i, "ORD") != "7") continue;
    const std::string thread = bank.CallField(i, "THREAD").value_or("");
    if (hosts.count(thread) == 0) probes.threads.insert(thread);
    probes.allAnswered = probes.allAnswered && bank.CallField(i, "RESULT") == "1";
  }
  return probes;
}

// Waits, at most ten seconds, until that many keep-alive threads have probed from now on.
KeepAliveProbes AwaitKeepAliveProbes(const std::set<std::string>& hosts, size_t threads) {
  const int from = Bank::Library().CallCount();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (ProbesSince(from, hosts).threads.size() < threads && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ProbesSince(from, hosts);
}

// Each host thread's InitModule and Login open a session at the bank of its own: the calls of
// each go on through the other's login and logout, and each keep-alive thread probes its own.
TEST_F(V1LoginTest, TwoHostThreadsHoldTheirOwnSessions) {
  testsupport::EnvScope period("QV_KEEPALIVE_PERIOD", "10");
  constexpr char kDemo[] = "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926";
  std::set<std::string> hosts{std::to_string(platform::GetCurrentThreadId())};
  ASSERT_EQ(CallList(Login, kDemo).code, 0);

  testsupport::CallThread other;  // the second host thread
  Answer otherInit, otherAnswer;
  std::string otherState;
  other.Run([&] {
    hosts.insert(std::to_string(platform::GetCurrentThreadId()));
    otherInit = CallList(InitModule, kInitParams);
    otherAnswer = CallList(Login, "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926");
  });
  ASSERT_EQ(otherInit.code, 0) << otherInit.err;
  ASSERT_EQ(otherAnswer.code, 0) << otherAnswer.err;
  KeepAliveProbes probes = AwaitKeepAliveProbes(hosts, 2);
  EXPECT_EQ(probes.threads.size(), 2u);
  EXPECT_TRUE(probes.allAnswered);

  // After the other's login.
  EXPECT_EQ(OnlineState(), "0 0 demo");
  other.Run([&] { otherState = OnlineState(); });
  EXPECT_EQ(otherState, "0 0 carddemo");

  // This thread logs out and in again; the other goes on meanwhile.
  const Answer logout = CallErr(Logout);
  EXPECT_EQ(logout.code, 0) << logout.err;
  probes = AwaitKeepAliveProbes(hosts, 1);
  EXPECT_EQ(probes.threads.size(), 1u);
  EXPECT_TRUE(probes.allAnswered);
  other.Run([&] { otherState = OnlineState(); });
  EXPECT_EQ(otherState, "0 0 carddemo");
  ASSERT_EQ(CallList(Login, kDemo).code, 0);

  // The other logs out; this thread goes on.
  other.Run([&] { otherAnswer = CallErr(Logout); });
  EXPECT_EQ(otherAnswer.code, 0) << otherAnswer.err;
  probes = AwaitKeepAliveProbes(hosts, 1);
  EXPECT_EQ(probes.threads.size(), 1u);
  EXPECT_TRUE(probes.allAnswered);
  EXPECT_EQ(OnlineState(), "0 0 demo");
  EXPECT_EQ(Record().m_LoginName, "demo");
  const Answer last = CallErr(Logout);
  EXPECT_EQ(last.code, 0) << last.err;

  other.Run([] { CurrentThreadObjects().Release(); });
  EXPECT_TRUE(ProbesSince(0, {}).allAnswered);
}

// The online login dialog of another host thread, left without a login, closes the session its
// preparation opened, that thread's own: this thread's stays.
TEST_F(V1LoginTest, AnotherThreadsCancelledLoginDialogLeavesThisThreadsSession) {
  ASSERT_EQ(CallList(Login, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926").code, 0);
  const int opened = Bank::Calls(1);
  const int closed = Bank::Calls(2);
  testsupport::ScriptedSession session;
  session.Form("TOnlineLoginFrm", [](vcl::TCustomForm& form) {
    vcl::user::Wait(50);  // the preparation
    vcl::user::Click(dynamic_cast<vcl::TControl*>(form.FindComponent("ExitBtn")));
  });
  Answer dialog;
  testsupport::CallThread other;
  other.Run([&] {
    CallList(InitModule, kInitParams);
    dialog = CallList(Login, "LGNTYP=1");
    CurrentThreadObjects().Release();
  });
  EXPECT_EQ(dialog.code, -7) << dialog.err;
  EXPECT_TRUE(session.Done());
  EXPECT_EQ(Bank::Calls(1), opened + 1);
  EXPECT_EQ(Bank::Calls(2), closed + 1);
  EXPECT_EQ(OnlineState(), "0 0 demo");
  const Answer logout = CallErr(Logout);
  EXPECT_EQ(logout.code, 0) << logout.err;
}

// A card presented for the first time whose binding awaits an administrator: the contact tip,
// owned by the application object on the silent road, then -9 without a text.
TEST_F(V1LoginTest, ABindingAwaitingApprovalShowsTheContactTip) {
  install_
      .WithBank(hostapi_test::SampleBankWithUsers(
          "LGNNAM=cardwait ;LGNPWD=31415926 ;AUTSTS=A ;USRNAM=Wait User ;USRNBR=U0004 ;USRTYP=A ;\n"))
      .WithCard("6229000000000001", "27182818");
  Bank::Reset(install_.BankFolder());
  qvcrypt_test::Crypt().setCardFolder(install_.CardFolder().c_str());
  testsupport::ScriptedSession session;
  std::string note;
  hostapi_test::AnswerContactTip(session, note);
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=cardwait ;LGNPWD=31415926 ;ICCPWD=27182818");
  EXPECT_EQ(answer.code, -9);
  EXPECT_EQ(answer.err, "");
  EXPECT_TRUE(session.Done());
  EXPECT_EQ(note, MessageOf("BAS0054", "Wait User(cardwait)"));
  EXPECT_EQ(Bank::Calls(16), 1);  // the binding
  EXPECT_EQ(Info().UserInfo.GetStatus(), 0);
}

// A card whose certificate ends in two weeks (2027-03-15, the bank's clock at 2027-03-01): the
// renewal question reads as the edition's literal around the end date's words, and a cancel
// lets the login go on.
TEST_F(V1LoginTest, TheRenewalQuestionReadsInTheEditionsWords) {
  UseCardBankAt("20270301093000");
  testsupport::ScriptedSession session;
  session.Box(GbkText("您的证书将于2027年03月15日到期，现在更新吗？"),
              platform::MB_OKCANCEL | platform::MB_ICONQUESTION, platform::IDCANCEL);
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818");
  EXPECT_EQ(answer.code, 0) << answer.err;
  EXPECT_TRUE(session.Done()) << testing::PrintToString(session.Shown());
}

// The server's date is the bank's, whatever the local zone's summer time does between the local
// clock and the bank's: Lord Howe in winter, the bank at 23:35 on a day of its summer, one day
// before the renewal window reaches the certificate's end (2027-03-15): no question.
TEST_F(V1LoginTest, TheServerDateIsTheBanksAcrossTheLocalSummerTime) {
  testsupport::TimeZone zone("LHST-10:30LHDT-11,M10.1.0,M4.1.0");
  platform::SetClock([] { return testsupport::UtcSeconds(2026, 7, 1) * 1000; });
  UseCardBankAt("20270212233500");
  testsupport::ScriptedSession session;
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=carddemo ;LGNPWD=31415926 ;ICCPWD=27182818");
  EXPECT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(Record().m_SysDateTime.GetDateTime(), "20270212233500");
  EXPECT_EQ(CallErr(Logout).code, 0);  // no keep-alive thread left while the zone goes back
}

// The login finds the bank's server (XQBHOST0) and the reference files' installation
// (INSTALLPATH) whatever the case of the registry's names.
TEST_F(V1LoginTest, TheLoginFindsTheRegistrysValuesWhateverTheCaseOfTheirNames) {
  for (const char* subKey : {"Application", "Comm"}) install_.CapitaliseNames(subKey);
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926");
  ASSERT_EQ(answer.code, 0) << answer.err;
  EXPECT_EQ(Bank::Field(1, 0, "PARAMS"), "APPNAM=QVDemo ;URL=demo.quorvane.test:80");
  EXPECT_FALSE(CurrentThreadObjects().sysProperty.Required().fldDef.ListSection().empty());
}

TEST_F(V1LoginTest, AFailedLoginLeavesNoSession) {
  const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=wrong");
  EXPECT_EQ(answer.code, -9);
  EXPECT_FALSE(answer.err.empty());
  EXPECT_FALSE(answer.buffer);
  EXPECT_EQ(Info().UserInfo.GetStatus(), 0);
  EXPECT_FALSE(Record().AliveRunning());
  EXPECT_EQ(Bank::Calls(2), 1);  // the session closed
  EXPECT_TRUE(Record().m_Password.empty());
}

TEST_F(V1LoginTest, AFailedPreparationResetsTheSession) {
  const struct {
    const char* name;
    const char* host;  // XQBHost0
    const char* fault;
  } cases[] = {
      {"no server", "", nullptr},
      {"the bank refuses the session", "demo.quorvane.test:80", "ORD=1 ;FAULT=ERROR ;TEXT=NCB0101 refused ;"},
  };
  for (const auto& c : cases) {
    install_.Set("Comm", {{"XQBHost0", c.host}});
    if (c.fault != nullptr) Bank::FailNext(c.fault);
    Info().CorpInfo.SetRelNbr("R1");
    const Answer answer = CallList(Login, "LGNTYP=0 ;LGNNAM=demo ;LGNPWD=31415926");
    EXPECT_EQ(answer.code, -9) << c.name;
    EXPECT_FALSE(answer.err.empty()) << c.name;
    EXPECT_EQ(Info().CorpInfo.GetRelNbr(), "") << c.name;
    EXPECT_EQ(Info().UserInfo.GetStatus(), 0) << c.name;
    Bank::Reset(install_.BankFolder());
  }
}

}  // namespace
}  // namespace hostapi_test
