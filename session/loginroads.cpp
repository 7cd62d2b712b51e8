// What the login roads of both editions share: the Login body, the silent road after its checks
// and the online login dialog through its launcher.
#include "session/loginroads.h"

#include <memory>

#include "edition/exception.h"
#include "session/boundary.h"
#include "session/dialoglaunchers.h"
#include "session/dllfun.h"
#include "session/loginsequence.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

namespace {

// The start of the Login body, inside the login lock: 0 when the library is initialised, a
// result buffer can be handed out (else TException BAS0009) and no online session remains (one
// is logged out first); else the code, with its text in err.
int BeginLogin(char** out, int* outLen, std::string& err) {
  if (const int code = CheckInited(false, err)) return code;
  // No result can be handed out: refused before anything is ended or sent.
  if (out == nullptr || outLen == nullptr) throw TException(CodedText("BAS0009"));
  DoLogout(err);
  if (SessionSysInfo().UserInfo.GetStatus() == userstatus::kOnline)
    return kResultFailed;  // err: why it was not ended
  err.clear();
  return kResultOk;
}

// The end of the Login body after a successful road: the result text handed out through out and
// outLen, and for an online session (status 1) startAlive run first. The buffer is made before
// the keep-alive thread starts and handed out after, so that nothing can fail once the thread
// runs; a failure (startAlive throws) releases what the login opened and hands nothing out.
int EndLogin(const std::string& result, char** out, int* outLen, void (*startAlive)()) {
  const bool online = SessionSysInfo().UserInfo.GetStatus() == userstatus::kOnline;
  loginsteps::LoginRelease release(online);
  char* buffer = nullptr;
  int length = 0;
  AllocOutBuffer(&buffer, &length, result);
  std::unique_ptr<char[]> owned(buffer);
  if (online) startAlive();
  *out = owned.release();
  *outLen = length;
  release.Done();
  return kResultOk;
}

}  // namespace

int DoLogin(const char* params, char** out, int* outLen, std::string& err) {
  return boundary::Guarded("Login", err, [&] {
    if (const int code = BeginLogin(out, outLen, err)) return code;
    if (const int code = LoginCore(params, err)) return code;
    return EndLogin(loginroads::ResultText(), out, outLen, loginroads::StartKeepAlive);
  });
}

int RunSilentRoad(const std::string& name, const std::string& password, const std::string& cardPassword,
                  std::string& err, const std::function<void()>& keep) {
  SysInfo& sys = SessionSysInfo();
  loginsteps::StepMap steps{{"APPNAM", sys.BaseInfo.GetAppNam()}};
  STLUtil::StringList loginNames;
  std::string failure;
  if (!loginsteps::PrepareConnection(loginNames, failure, steps)) throw TException(failure);
  loginsteps::LoginRelease release;

  sys.UserInfo.SetCertLogin(!cardPassword.empty());
  steps["LGNNAM"] = name;
  steps["ICCPWD"] = cardPassword;
  steps["LGNPWD"] = password;
  if (loginsteps::Login(steps, vcl::Application) != 0) {
    err.clear();
    return kResultFailed;
  }
  keep();
  release.Done();
  return kResultOk;
}

int ShowOnlineLogin(std::string& err) {
  if (const auto launch = dialoglaunchers::Table().ShowOnlineLogin) return launch(err);
  err = kLoginDialogsMissing;
  return kResultFailed;
}
