// The host API's tests: the seven C functions called as a host does, and the scripted bank's test
// control. The tests run on a whole installation of the application QVDemo in a temporary folder
// (QVCrypt and QVCom, the scripted bank of data/bank; QVBase's also the store, the language
// library and database and the folder SysData for the log; QVBaseV1's the reference files).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "edition/export.h"
#include "session/qvbase_api.h"
#include "tests/support/installation.h"
#include "tests/support/scripted_bank.h"
#include "tests/support/scripted_session.h"

class SysInfo;
class TGlobalVar;

namespace hostapi_test {

inline constexpr char kApp[] = "QVDemo";
inline constexpr char kInitParams[] = "APPNAM=QVDemo ;CONTYP=1";
// What a call answers before InitModule.
inline constexpr char kNotInited[] = "BAS0000 System has not been inited.";
// The sample bank's card, and a PIN for it that passes the dialogs' rules: eight digits, no
// simple run.
inline constexpr char kCardNumber[] = "6229000000000001";
inline constexpr char kEightDigitPin[] = "13572468";

// What a call of the C interface answered.
struct Answer {
  int code = 0;
  std::string err;
  // The result list, and whether a buffer came with it (it is given back at once).
  std::string out;
  bool buffer = false;
};

Answer CallList(QVBaseListCall call, const char* params);
Answer CallErr(QVBaseErrCall call);
// Logout with its error buffer alone, for CallErr.
int LogoutErr(char* err);

// A coded text: the code, a blank and the code's text from the language database.
::testing::AssertionResult IsCoded(const std::string& text, const std::string& code);

// What the host reads for a message code the library raises: QVBase the code, a blank and the
// language database's text; QVBaseV1 its literal text, after the code and a blank for the host
// API's own codes (coded: "BAS0015" of SetAlive) and alone for a login step's.
std::string HostText(const char* code, bool coded);

// The contact tip answered as its user does: its owner checked (the application object, which
// owns it on the silent road), its notice kept in note, OK clicked.
void AnswerContactTip(testsupport::ScriptedSession& session, std::string& note);

// The scripted bank's test control, over the QVCom the library loaded.
using Bank = testsupport::ScriptedBank;

// The installation of the application and the bank; QVBaseV1's without store and language
// library, its objects released with the calling thread's block when the test ends.
class HostApiTest : public ::testing::Test {
 protected:
  HostApiTest();
  ~HostApiTest() override;

  // InitModule with kInitParams; expects 0 and returns the result list.
  std::string Init();
  // What the login leaves: a session at the bank opened by this thread with the user logged in
  // there (QVBaseV1: the user's name from the reply too), and the status 1.
  void LogIn(const std::string& name = "demo", const std::string& password = "31415926");
  // Names the bank's server where the edition reads it (QVBase: the settings of an initialised
  // library, "selected" of "connect" and the first of "hosts"; QVBaseV1: the registry's XQBHost0).
  void NameServer(const std::string& host);
#if QV_EDITION_V1
  // The calling thread's system information and session record.
  static SysInfo& Info();
  static TGlobalVar& Record();
#endif

  testsupport::Installation install_;
};

#if QV_EDITION_V1
// The sample bank's text (data/bank) with records added at the end of its users.
std::string SampleBankWithUsers(const std::string& records);

// QVBaseV1's login on the installation: the bank server named by the registry's XQBHost0 (host),
// the chain file in place, the thread initialised; the property download fills SysProp/. The
// process clock stands still, so that the bank's clock reads the same however long the test
// takes. bankText replaces the sample bank's fixture.
class V1LoginFixture : public HostApiTest {
 protected:
  V1LoginFixture(const std::optional<std::string>& bankText, const std::string& host);
  ~V1LoginFixture() override;
};
#endif

}  // namespace hostapi_test
