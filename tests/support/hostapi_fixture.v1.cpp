#include "tests/support/hostapi_fixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "outside/qvsafelib/qvsafelib.h"
#include "platform/clock.h"
#include "platform/comserver.h"
#include "session/globalvar.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/writefile.h"
#include "vcl/application.h"

namespace hostapi_test {

HostApiTest::HostApiTest() : install_(kApp) {
  install_.WithCrypt().WithComm().WithReferenceFiles().Set("User", {}).Set("Other", {});
  Bank::Reset();
  // The secure password field the login dialog creates, as the installation registers it.
  EXPECT_EQ(platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB),
            platform::S_OK);
}

// The bank is released before the thread's objects and reset only after them, and the application
// handle is cleared so that the next test finds none.
HostApiTest::~HostApiTest() {
  Bank::Release();
  CurrentThreadObjects().Release();
  Bank::Reset();
  vcl::Application->SetHandle(nullptr);
}

SysInfo& HostApiTest::Info() { return CurrentThreadObjects().sysInfo.Required(); }

TGlobalVar& HostApiTest::Record() { return CurrentThreadObjects().globalVar.Required(); }

// Set writes only the values it is given, so any other value under Comm is left as it was.
void HostApiTest::NameServer(const std::string& host) { install_.Set("Comm", {{"XQBHost0", host}}); }

// With coded, the code comes first and then one space and its message, so "X1" gives "X1 "
// followed by MessageOf("X1"); otherwise the result is the message alone.
std::string HostText(const char* code, bool coded) {
  return coded ? std::string(code) + " " + MessageOf(code) : MessageOf(code);
}

// Reads the sample bank.txt whole, as bytes, and inserts the records just before "[CARDS]", so
// they end the users section: "[USERS]\nA\n[CARDS]..." with "B\n" becomes
// "[USERS]\nA\nB\n[CARDS]...". The records must therefore bring their own line ends.
std::string SampleBankWithUsers(const std::string& records) {
  std::ifstream sample(std::string(QV_BANK_FIXTURE) + "/bank.txt", std::ios::binary);
  std::string bank((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
  const size_t cards = bank.find("[CARDS]");
  if (cards == std::string::npos) throw std::runtime_error("the sample bank has no [CARDS] after its users");
  return bank.insert(cards, records);
}

V1LoginFixture::V1LoginFixture(const std::optional<std::string>& bankText, const std::string& host) {
  // The clock is frozen at the time of construction, and the lambda holds its own copy of that
  // time.
  platform::SetClock([now = platform::NowMs()] { return now; });
  install_.WithBank(bankText).WithFolder("SysData").Set("Comm", {{"XQBHost0", host}});
  Bank::Reset(install_.BankFolder());
  testsupport::WriteFile(install_.Path("SysData/qv_chain.dat"), qvcrypt_test::TestCa().certPem);
  Bank::SetInstallation(install_.Folder().c_str());
  qvcrypt_test::Crypt().reset();
  qvcrypt_test::Crypt().setCardFolder("");
  Init();
}

V1LoginFixture::~V1LoginFixture() {
  Bank::Release();
  CurrentThreadObjects().Release();
  Bank::SetInstallation(nullptr);
  qvcrypt_test::Crypt().reset();
  platform::SetClock(nullptr);
}

}  // namespace hostapi_test
