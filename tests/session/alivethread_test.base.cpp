// The keep-alive thread on a whole installation: it binds to the session of the thread that
// logged in, probes on its period, stops at Logout, survives a stop that times out, is replaced
// at the next start, and ends with the teardown. Also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/storeclient.h"
#include "core/base64.h"
#include "platform/threads.h"
#include "session/alivethread.h"
#include "session/dllfun.h"
#include "bridges/storekeys.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/envscope.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/tempdir.h"

namespace hostapi_test {
namespace {

constexpr char kStopTimeout[] = "[QVBase][AliveThread]Stop AliveThread timeout!";

// Waits, a bounded time, until the condition holds.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 2000; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

class AliveThreadTest : public HostApiTest {
 protected:
  AliveThreadTest() {
    Init();
    LogIn();
  }

  bool Start() { return StartAliveThread(SharedCom(), SharedCrypt()); }

  // Starts the thread and waits until its probe hangs in the bank.
  void StartWithHeldProbe() {
    Bank::FailNext("ORD=7 ;FAULT=HOLD ;TIMES=1 ;");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Eventually([] { return Bank::HeldCalls() == 1; }));
  }

  // The plain lines of the installation's log.
  std::vector<std::string> LogLines() const {
    std::ifstream in(install_.Folder() + "SysData/log.dat", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string password = StoreGetMapItem(storekeys::kBaseLogCfg, storekeys::kLogCfgPassword);
    std::vector<std::string> lines;
    std::istringstream stored(bytes.str());
    for (std::string line; std::getline(stored, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(g_QVCrypt->SymkeyDecrypt(Base64::Decode(line), password));
    }
    return lines;
  }

  testsupport::EnvScope period_{"QV_KEEPALIVE_PERIOD", "10"};
  testsupport::EnvScope stopTimeout_{"QV_KEEPALIVE_STOP_TIMEOUT", "50"};
};

TEST_F(AliveThreadTest, BindsToTheOwnersSessionAndProbesOnItsPeriod) {
  ASSERT_TRUE(Start());
  ASSERT_NE(g_AliveThread, nullptr);
  EXPECT_EQ(g_AliveThread->m_dwOwnerThreadId, platform::GetCurrentThreadId());
  ASSERT_TRUE(Eventually([] { return Bank::Calls(7) >= 3; }));
  EXPECT_EQ(Bank::Calls(29), 1);
  EXPECT_EQ(Bank::Field(29, 0, "ID"), std::to_string(platform::GetCurrentThreadId()));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Bank::Field(7, i, "TEXT"), " ");
    EXPECT_EQ(Bank::Field(7, i, "RESULT"), "1");
  }
  const Answer logout = CallErr(LogoutErr);
  EXPECT_EQ(logout.code, 0) << logout.err;
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
}

TEST_F(AliveThreadTest, LogoutStopsAWaitingThreadAtOnce) {
  testsupport::EnvScope longPeriod("QV_KEEPALIVE_PERIOD", "600000");
  testsupport::EnvScope longStop("QV_KEEPALIVE_STOP_TIMEOUT", "60000");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Eventually([] { return Bank::Calls(29) == 1; }));
  EXPECT_EQ(CallErr(LogoutErr).code, 0);
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(Bank::Calls(7), 0);
}

TEST_F(AliveThreadTest, AStopThatTimesOutKeepsTheSessionOnline) {
  StartWithHeldProbe();
  const Answer logout = CallErr(LogoutErr);
  EXPECT_EQ(logout.code, -9);
  EXPECT_EQ(logout.err, kStopTimeout);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 1);
  EXPECT_NE(g_AliveThread, nullptr);
  EXPECT_EQ(Bank::Calls(22), 1);  // only the login: no logout transaction

  // The thread ends after its probe returns; the next logout finds it ended.
  Bank::Release();
  const Answer again = CallErr(LogoutErr);
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(g_SysInfo->UserInfo.GetStatus(), 0);
}

TEST_F(AliveThreadTest, AThreadThatTimedOutIsReplacedAtTheNextStart) {
  StartWithHeldProbe();
  EXPECT_THROW(StopAliveThread(), TException);
  TAliveThread* const old = g_AliveThread;
  ASSERT_TRUE(Start());
  EXPECT_NE(g_AliveThread, old);
  ASSERT_TRUE(Eventually([] { return Bank::Calls(29) == 2; }));
  ASSERT_TRUE(Eventually([] { return Bank::Calls(7) >= 2; }));
  Bank::Release();
  EXPECT_EQ(CallErr(LogoutErr).code, 0);
}

TEST_F(AliveThreadTest, AFailedBindingEndsTheThreadWithOneLogLine) {
  Bank::FailNext("ORD=29 ;FAULT=ERROR ;TEXT=NCB0008 No such thread. ;");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Eventually([] { return g_AliveThread->Finished(); }));
  EXPECT_EQ(Bank::Calls(7), 0);
  int lines = 0;
  for (const std::string& line : LogLines()) {
    if (line.find("[ERROR]") != std::string::npos &&
        line.find("[QVBase AliveThread]NCB0008 No such thread.") != std::string::npos) {
      ++lines;
    }
  }
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(CallErr(LogoutErr).code, 0);
  EXPECT_EQ(g_AliveThread, nullptr);
}

TEST_F(AliveThreadTest, UnloadingEndsARunningThread) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Eventually([] { return Bank::Calls(7) >= 1; }));
  ReleaseGlobals(true);
  EXPECT_EQ(g_AliveThread, nullptr);
  EXPECT_EQ(g_QVCom, nullptr);
}

TEST_F(AliveThreadTest, ATeardownDuringAHeldProbeLeavesTheWrappersToTheThread) {
  StartWithHeldProbe();
  // InitModule's teardown: the bounded wait ends, the library lets its objects go, the thread
  // keeps its share of the wrappers and goes on inside its probe.
  ReleaseGlobals();
  EXPECT_EQ(g_QVCom, nullptr);
  ASSERT_NE(g_AliveThread, nullptr);
  EXPECT_FALSE(g_AliveThread->Finished());
  EXPECT_NE(g_AliveThread->m_pCom, nullptr);
  Bank::Release();
  ASSERT_TRUE(Eventually([] { return g_AliveThread->Finished(); }));
  ReleaseGlobals();
  EXPECT_EQ(g_AliveThread, nullptr);
}

// The process ends (the library's unloading) while the thread probes on its period: the
// teardown registered at InitModule stops it before the stand-ins go; the exit is clean.
TEST_F(AliveThreadTest, TheProcessEndsWithAThreadRunning) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's own installation, which its end leaves behind, is made in a folder that goes
  // with this test.
  const testsupport::TempDir childFolders;
  const testsupport::EnvScope childTemp("TMPDIR", childFolders.path().c_str());
  EXPECT_EXIT(
      {
        if (!Start() || !Eventually([] { return Bank::Calls(7) >= 2; })) std::_Exit(3);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(AliveThreadTest, UnloadingWaitsForAHeldProbe) {
  testsupport::EnvScope longStop("QV_KEEPALIVE_STOP_TIMEOUT", "60000");
  StartWithHeldProbe();
  std::thread releaser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Bank::Release();
  });
  ReleaseGlobals(true);
  releaser.join();
  EXPECT_EQ(g_AliveThread, nullptr);
}

// A probe held past the stop timeout: the unloading waits no longer than that and leaves the
// thread registered with its share of the wrappers; it ends when the bank lets go.
TEST_F(AliveThreadTest, UnloadingLeavesAProbeHeldPastTheStopTimeout) {
  StartWithHeldProbe();
  const auto start = std::chrono::steady_clock::now();
  ReleaseGlobals(true);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_NE(g_AliveThread, nullptr);
  EXPECT_FALSE(g_AliveThread->Finished());
  EXPECT_NE(g_AliveThread->m_pCom, nullptr);
  Bank::Release();
  ASSERT_TRUE(Eventually([] { return g_AliveThread->Finished(); }));
  ReleaseGlobals(true);
  EXPECT_EQ(g_AliveThread, nullptr);
}

}  // namespace
}  // namespace hostapi_test
