// The session record of QVBaseV1: its keep-alive thread over the thread's wrappers and the
// scripted bank (one thread at a time, a stop that a held probe outlasts, the block's release
// while a thread runs), and the reset of the session's parts. Also run under ThreadSanitizer.
#include "session/globalvar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "bridges/qvcrypt.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/threadobjects.h"
#include "tests/support/envscope.h"
#include "tests/support/installation.h"
#include "tests/support/qvcom_fixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/threadblock.h"
#include "vcl/currency.h"
#include "vcl/sysutils.h"

namespace qvcom_wrapper_test {
namespace {

// Waits, a bounded time, until the condition holds.
template <class Condition>
bool Eventually(Condition condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

// The thread's block holds the test's communication wrapper (its session open at the bank) and
// a crypto wrapper over the stand-in, and a session record stored as the host API stores it,
// with its stop.
class GlobalVarAliveTest : public QVComWrapperTest {
 protected:
  GlobalVarAliveTest() {
    OpenAndLogIn();
    ThreadObjects& objects = CurrentThreadObjects();
    objects.com.Reset(std::move(com));
    objects.crypt.Reset(std::make_unique<TQVCrypt>(qvcrypt_test::Crypt().module, kAppName));
    objects.globalVar.Reset(std::make_unique<TGlobalVar>(), [](TGlobalVar& record) { record.StopAlive(); });
  }
  // The block goes (its keep-alive thread joined) before the bank's buffers are counted.
  void TearDown() override {
    CurrentThreadObjects().Release();
    QVComWrapperTest::TearDown();
  }

  TGlobalVar& Record() { return CurrentThreadObjects().globalVar.Required(); }
  int Probes() const {
    int probes = 0;
    for (int i = 0; i < Calls(); ++i) probes += bank_.CallField(i, "ORD") == "7";
    return probes;
  }

  testsupport::EnvScope period_{"QV_KEEPALIVE_PERIOD", "10"};
  testsupport::EnvScope stopTimeout_{"QV_KEEPALIVE_STOP_TIMEOUT", "50"};
};

TEST_F(GlobalVarAliveTest, OneThreadProbesUntilStopped) {
  Record().StopAlive();  // none yet: nothing happens
  EXPECT_FALSE(Record().AliveRunning());

  Record().StartAlive();
  Record().StartAlive();
  ASSERT_TRUE(Record().AliveRunning());
  ASSERT_TRUE(Eventually([&] { return Probes() >= 2; }));

  Record().StopAlive();  // joined: no probe after it
  EXPECT_FALSE(Record().AliveRunning());

  Record().StartAlive();  // a new one after a stop
  EXPECT_TRUE(Record().AliveRunning());
}

TEST_F(GlobalVarAliveTest, AStopOutlastedByAHeldProbeReturnsWithinItsBound) {
  ASSERT_TRUE(bank_.FailNext("ORD=7 ;FAULT=HOLD ;TIMES=1 ;"));
  Record().StartAlive();
  ASSERT_TRUE(Eventually([&] { return bank_.HeldCalls() == 1; }));

  const auto start = std::chrono::steady_clock::now();
  Record().StopAlive();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_FALSE(Record().AliveRunning());

  Record().StartAlive();  // beside the one still held
  EXPECT_TRUE(Record().AliveRunning());
  bank_.Release();
}

// The block's release stops the record before any wrapper goes: the held probe returns into a
// live wrapper, and the thread is joined first.
TEST_F(GlobalVarAliveTest, ReleasingTheBlockWaitsForAHeldProbe) {
  ASSERT_TRUE(bank_.FailNext("ORD=7 ;FAULT=HOLD ;TIMES=1 ;"));
  Record().StartAlive();
  ASSERT_TRUE(Eventually([&] { return bank_.HeldCalls() == 1; }));
  // The probe is let go a moment after the release has begun to wait for it.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bank_.Release();
  });
  CurrentThreadObjects().Release();
  releaser.join();
  EXPECT_TRUE(CurrentThreadObjects().Empty());
}

// Without the wrappers the thread ends at once, and the next start makes a new one.
TEST(GlobalVarTest, AThreadWithoutItsWrappersEndsAtOnce) {
  testsupport::ThreadBlock block;
  TGlobalVar record;
  record.StartAlive();
  ASSERT_TRUE(Eventually([&] { return !record.AliveRunning(); }));
  record.StartAlive();
  record.StopAlive();
  EXPECT_FALSE(record.AliveRunning());
}

TEST(GlobalVarTest, TheResetReturnsTheSessionToLoggedOut) {
  testsupport::ThreadBlock block;
  SysInfo& info = block.AddSysInfo();
  testsupport::Installation install(kAppName);
  CurrentThreadObjects().sysProperty.Reset(std::make_unique<TSysProperty>(kAppName, qvcrypt_test::Crypt().module));
  TSysProperty& reference = CurrentThreadObjects().sysProperty.Required();
  reference.sysParam.LoadFromStream("[OTHER]\r\nCERT_RENEW_DAYS=16\r\n");

  info.SysPattern.colors["bkForm"] = 7;
  info.LocalFile.SetRootDir("C:\\QV\\");
  info.BaseInfo.SetAppNam("QVTEST");
  info.UserInfo.SetLoginName("wang");
  info.UserInfo.SetUserNo("U01");
  info.UserInfo.SetOnlinePwd("secret");
  info.UserInfo.SetStatus(1);
  info.UserInfo.SetCertLogin(false);
  info.UserInfo.SetAdmType('A');
  info.UserInfo.SetMchUser(true);
  info.UserInfo.SetVpAuty({{{"FUNC", "F0"}}});
  info.CorpInfo.SetCorNbr("C001");
  info.CorpInfo.SetCorpType('G');
  info.CorpInfo.SetPropCorps({{"R1", "Alpha"}});
  info.CorpInfo.SetMchNbr("M7");
  info.CorpInfo.SetMchBus(true);
  info.LocalInfo.SetLocalInfoFlag(true);
  vcl::FormatSettings().CurrencyDecimals = 4;
  vcl::FormatSettings().ThousandSeparator = '.';
  vcl::FormatSettings().DecimalSeparator = ',';
  vcl::FormatSettings().CurrencyString = "Y";

  TGlobalVar record;
  record.SetLoginInfo("wang", "secret", "123456");
  record.ResetSessionInfo();

  TInfoProp prop;
  info.ToInfoProp(prop);
  EXPECT_EQ(STLUtil::ToString(prop.sections.at("USERINFO"), " ;", false),
            "ADMTYPE=S ;CERT= ;CERTLOGIN=1 ;ICNO= ;LASTLOGIN= ;LOGINNAME=wang ;PWD= ;RLTDPT= ;STATUS=0 ;"
            "USERCTRL= ;USERNAME= ;USERNO= ;bMchUser=1");
  EXPECT_EQ(STLUtil::ToString(prop.sections.at("BASECORPINFO"), " ;", false),
            "ADMTYPE=S ;CORNBR= ;CORPCTRL= ;CORPTYPE=N ;GRPRELNBR= ;RELNBR= ;bMchBus=1 ;sMchNbr=M7 ;sYurMch=");
  EXPECT_TRUE(prop.sections.at("ALLCORPS").empty());
  EXPECT_EQ(prop.sections.count("AUTY0"), 0u);
  EXPECT_FALSE(info.LocalInfo.GetLocalInfoFlag());
  EXPECT_EQ(reference.sysParam.GetProperty("OTHER", "CERT_RENEW_DAYS"), "");

  // Kept: the skin, the paths, the base part, the credentials.
  EXPECT_EQ(info.SysPattern.colors.at("bkForm"), 7);
  EXPECT_EQ(info.LocalFile.GetRootDir(), "C:\\QV\\");
  EXPECT_EQ(info.BaseInfo.GetAppNam(), "QVTEST");
  EXPECT_EQ(record.m_LoginName + "/" + record.m_Password + "/" + record.m_CardPassword, "wang/secret/123456");

  EXPECT_EQ(vcl::CurrToStrF(vcl::StrToCurr("1234567.5"), vcl::ffNumber, 2), "1,234,567.50");
  EXPECT_EQ(vcl::FormatSettings().CurrencyString, "");
}

}  // namespace
}  // namespace qvcom_wrapper_test
