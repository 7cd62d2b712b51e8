/*
 * Calls the C interface with an error buffer and collects the code, the error text and any result
 * buffer into an Answer. The fixture's Init builds on CallList. LogIn leaves a logged-in session
 * by talking to the bank directly through the thread's QVCom, then setting the session's user
 * information.
 */
#include "tests/support/hostapi_fixture.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "bridges/qvcom.h"
#include "core/iniplus.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"
#include "vcl/input.h"

namespace hostapi_test {

Answer CallList(QVBaseListCall call, const char* params) {
  char err[QVBASE_ERR_SIZE];
  // Prefilling with 'x' lets an error text the call never wrote show itself instead of an empty
  // text.
  std::fill(std::begin(err), std::end(err), 'x');
  char* out = nullptr;
  // -1 shows an outLen the call never set.
  int outLen = -1;
  Answer answer;
  answer.code = call(params, &out, &outLen, err);
  answer.err = err;
  if (out != nullptr) {
    answer.buffer = true;
    answer.out.assign(out, static_cast<size_t>(outLen));
    // A result buffer must hold outLen bytes and a null just after them.
    EXPECT_EQ(out[outLen], '\0');
    // Each buffer is handed back with FreeBuffer at once, so a test never keeps one.
    EXPECT_EQ(FreeBuffer(out, err), 0);
  }
  return answer;
}

Answer CallErr(QVBaseErrCall call) {
  char err[QVBASE_ERR_SIZE];
  std::fill(std::begin(err), std::end(err), 'x');
  Answer answer;
  answer.code = call(err);
  answer.err = err;
  return answer;
}

int LogoutErr(char* err) { return Logout(err); }

::testing::AssertionResult IsCoded(const std::string& text, const std::string& code) {
  // The text must run past the code and a blank: "BAS0000 x" passes, while "BAS0000 " and
  // "BAS0000x" fail.
  if (text.size() > code.size() + 1 && text.compare(0, code.size() + 1, code + " ") == 0) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "\"" << text << "\" is not the coded text of " << code;
}

void AnswerContactTip(testsupport::ScriptedSession& session, std::string& note) {
  session.Form("TContactTipFrm", [&note](vcl::TCustomForm& tip) {
    EXPECT_EQ(tip.Owner(), vcl::Application);
    // The notice is read before OkBtn is clicked.
    note = dynamic_cast<vcl::TControl&>(*tip.FindComponent("NoteLb")).Caption();
    vcl::user::Click(dynamic_cast<vcl::TControl*>(tip.FindComponent("OkBtn")));
  });
}

std::string HostApiTest::Init() {
  const Answer answer = CallList(InitModule, kInitParams);
  // A nonzero code is reported with its error text, yet the list is still returned.
  EXPECT_EQ(answer.code, 0) << answer.err;
  return answer.out;
}

void HostApiTest::LogIn(const std::string& name, const std::string& password) {
  TQVCom& com = SessionCom();
  char err[128] = {};
  // A failed pInitCom throws with the error text, so no request is sent.
  if (!com.pInitCom(nullptr, false, "APPNAM=QVDemo ;URL=demo.quorvane.test:80", err)) {
    throw std::runtime_error(std::string("pInitCom: ") + err);
  }
  TIniPlus request, reply;
  request.PutProperty("NTUSRLGNX", {{"LGNNAM", name}, {"LGNPWD", password}}, 0);
  com.Comm(2000, "NTUSRLGN", request, reply);
  SysInfo& info = SessionSysInfo();
  // The login name and status 1 are set here, not left by any login call.
  info.UserInfo.SetLoginName(name);
#if QV_EDITION_V1
  // Only the earlier edition takes the user's name, USRNAM from the reply's NTUSRLGNZ.
  info.UserInfo.SetUseName(reply.GetField("NTUSRLGNZ", "USRNAM", 0));
#endif
  info.UserInfo.SetStatus(1);
}

}  // namespace hostapi_test
