// Fuzz target over the login's reply texts, on a whole installation (tests/support/installation.h)
// with a session open at the scripted bank: the bank answers the input (after its first byte) as
// the reply of the login transaction NTUSRLGN (first byte even) or of NTRTVNIC, the card's login
// names (odd). SendLogin either stores the session (status 1, the login name as entered) or
// throws a TException; GetLoginNames appends one name per reply record and never throws. Both
// editions (QVBaseV1 stores into the fuzzing thread's system information).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridges/qvcom.h"
#include "edition/exception.h"
#include "core/iniplus.h"
#include "outside/qvcom/testcontrol.h"
#include "platform/module.h"
#if !QV_EDITION_V1
#include "bridges/basedlls.h"
#endif
#include "session/commroute.h"
#include "session/loginrecords.h"
#include "session/qvbase_api.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/installation.h"

namespace {

using SetReplyFn = decltype(&QVComTestSetReply);
using ResetFn = decltype(&QVComTestReset);

// The bank keeps a record of every call it serves; it is reset, and the session opened again,
// after this many inputs, so that a long run does not grow until it runs out of memory.
constexpr unsigned kInputsPerSession = 100000;

// The bank's test control.
struct BankControl {
  SetReplyFn setReply;
  ResetFn reset;
};

// The QVCom the library loaded.
platform::HMODULE SessionComModule() {
#if QV_EDITION_V1
  return SessionCom().ownLibrary;
#else
  return g_hQVCom;
#endif
}

template <class Fn>
Fn Entry(const char* name) {
  auto entry = reinterpret_cast<Fn>(platform::GetProcAddress(SessionComModule(), name));
  if (entry == nullptr) std::abort();
  return entry;
}

void OpenSession() {
  char initErr[128] = {};
  if (!SessionCom().pInitCom(nullptr, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", initErr)) std::abort();
}

// InitModule on the installation and a session at the bank.
BankControl Setup() {
  testsupport::HostInstallation();
  char* out = nullptr;
  int outLen = 0;
  char err[QVBASE_ERR_SIZE] = {};
  if (InitModule("APPNAM=QVDemo ;CONTYP=1", &out, &outLen, err) != 0) std::abort();
  FreeBuffer(out, err);
  OpenSession();
  return {Entry<SetReplyFn>("QVComTestSetReply"), Entry<ResetFn>("QVComTestReset")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const BankControl bank = Setup();
  static unsigned inputs = 0;
  if (++inputs % kInputsPerSession == 0) {
    bank.reset();
    OpenSession();
  }
  const SetReplyFn setReply = bank.setReply;
  if (size == 0) return 0;
  const std::string reply(reinterpret_cast<const char*>(data) + 1, size - 1);
  TUserInfo& user = SessionSysInfo().UserInfo;
  user.SetStatus(0);
  if (data[0] % 2 == 0) {
    setReply("NTUSRLGN", reply.data(), static_cast<int>(reply.size()));
    user.SetCertLogin(false);
    loginsteps::StepMap steps{{"APPNAM", "QVDemo"}, {"LGNNAM", "demo"}, {"LGNPWD", "31415926"}};
    try {
      loginsteps::SendLogin(steps, nullptr);
      if (user.GetStatus() != 1 || user.GetLoginName() != "demo") std::abort();
    } catch (const TException&) {
    }
  } else {
    setReply("NTRTVNIC", reply.data(), static_cast<int>(reply.size()));
    user.SetCertLogin(true);
    user.SetIcNo("6229000000000001");
    TIniPlus expected;
    expected.LoadStream(reply.substr(0, reply.find('\0')), false);  // QVCom's reply ends at its NUL
    STLUtil::StringList names{"kept"};
    loginsteps::GetLoginNames(names);
    if (names.size() != 1 && names.size() != 1 + static_cast<size_t>(expected.GetSectionSize("NTRTVNICY"))) {
      std::abort();
    }
  }
  return 0;
}
