// The body of Login and its roads.
#include "session/loginroads.h"

#include <cstdint>

#include "bridges/globals.h"
#include "bridges/logfile.h"
#include "core/exception.h"
#include "session/alivethread.h"
#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/hostparams.h"
#include "session/loginlock.h"
#include "session/loginsequence.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "util/strutil.h"
#include "vcl/application.h"

namespace {

constexpr char kAliveFailed[] = "[QVBase][Login]Start keep alive thread failed!";
constexpr char kTypeThree[] = "Login type 3: the stored card password is checked, no login is run.";

// An online login ends an offline session first.
void EndOfflineSession() {
  TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  if (user.GetStatus() == 2) user.SetStatus(0);
}

// Login type "3": the stored card password read at the start of the call and read again.
int CheckStoredCardPassword(const std::string& cardPassword, std::string& err) {
  LogInfo(kTypeThree);
  if (globals::Required(g_SysInfo).UserInfo.GetIccPwd() == cardPassword) return kResultOk;
  err = FormatCodedMessage("BAS0081");
  return kResultFailed;
}

// Ends the session of a login whose last steps failed: the keep-alive thread, an online session,
// the route. Never throws.
void RollBackLogin() noexcept {
  try {
    StopAliveThread();
  } catch (...) {
    // A thread that does not stop in time ends after its probe; the session goes all the same.
  }
  loginsteps::RollBackSession();
  loginsteps::ReleaseRoute();
}

// Runs fn; when it leaves without having been told that all went well, rollback runs.
class FailureGuard {
 public:
  explicit FailureGuard(void (*rollback)() noexcept) : rollback_(rollback) {}
  ~FailureGuard() {
    if (!done_) rollback_();
  }
  FailureGuard(const FailureGuard&) = delete;
  FailureGuard& operator=(const FailureGuard&) = delete;
  void Done() { done_ = true; }

 private:
  void (*rollback_)() noexcept;
  bool done_ = false;
};

void ReleaseFailedSilentLogin() noexcept {
  loginsteps::RollBackSession();
  loginsteps::ReleaseRoute();
}

}  // namespace

int SilentLogin(const std::string& name, const std::string& password, const std::string& cardPassword,
                std::string& err) {
  try {
    EndOfflineSession();
    const std::string trimmedName = StrUtil::Trim(name);
    const std::string trimmedCardPassword = StrUtil::Trim(cardPassword);
    if (trimmedName.empty()) throw TException(FormatCodedMessage("BAS0010"));
    if (StrUtil::Trim(password).empty()) throw TException(FormatCodedMessage("BAS0011"));

    SysInfo& sys = globals::Required(g_SysInfo);
    loginsteps::StepMap steps{{"APPNAM", sys.BaseInfo.GetAppNam()}};
    STLUtil::StringList loginNames;
    std::string failure;
    if (!loginsteps::PrepareConnection(loginNames, failure, steps)) throw TException(failure);
    FailureGuard release(ReleaseFailedSilentLogin);

    sys.UserInfo.SetCertLogin(!trimmedCardPassword.empty());
    steps["LGNNAM"] = trimmedName;
    steps["ICCPWD"] = trimmedCardPassword;
    steps["LGNPWD"] = password;
    if (loginsteps::Login(steps, vcl::Application) != 0) {
      err.clear();
      return kResultFailed;
    }
    sys.UserInfo.SetLoginName(name);
    sys.UserInfo.SetOnlinePwd(password);
    sys.UserInfo.SetIccPwd(trimmedCardPassword);
    sys.UserInfo.SetStatus(1);
    release.Done();
    return kResultOk;
  } catch (const TException& e) {
    err = e.message;
    return kResultFailed;
  }
}

int ShowOnlineLogin(std::string& err) {
  EndOfflineSession();
  err = kLoginDialogsMissing;
  return kResultFailed;
}

int ShowOfflineLogin(std::string& err) {
  err = kLoginDialogsMissing;
  return kResultFailed;
}

int LoginCore(const char* params, std::string& err) {
  const STLUtil::StringMap items = hostparams::Parse(params);
  const std::string parent = hostparams::Value(items, "PARENT");
  if (!parent.empty()) {
    vcl::Application->SetHandle(
        reinterpret_cast<platform::HWND>(static_cast<intptr_t>(StrUtil::ToInt(parent))));
  }
  TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  const std::string storedName = user.GetLoginName();
  const std::string storedPassword = user.GetOnlinePwd();
  const std::string storedCardPassword = user.GetIccPwd();

  const std::string type = hostparams::Value(items, "LGNTYP");
  if (type == "0") {
    return SilentLogin(hostparams::Value(items, "LGNNAM"), hostparams::Value(items, "LGNPWD"),
                       hostparams::Value(items, "ICCPWD"), err);
  }
  if (type == "-1") {
    if (!storedName.empty() && !storedPassword.empty()) {
      return SilentLogin(storedName, storedPassword, storedCardPassword, err);
    }
    return ShowOnlineLogin(err);
  }
  if (type == "2") return ShowOfflineLogin(err);
  if (type == "3") return CheckStoredCardPassword(storedCardPassword, err);
  return ShowOnlineLogin(err);
}

int DoLogin(const char* params, char** out, int* outLen, std::string& err) {
  LoginLockHold hold;
  if (!hold.Taken()) {
    err = CodedText("BAS0013");
    return kResultFailed;
  }
  return boundary::Guarded("Login", err, [&] {
    if (const int code = CheckInited(false, err)) return code;
    DoLogout(err);
    if (g_SysInfo->UserInfo.GetStatus() == 1) return kResultFailed;  // err: why it was not ended
    err.clear();
    if (const int code = LoginCore(params, err)) return code;

    FailureGuard rollback(RollBackLogin);
    if (g_SysInfo->UserInfo.GetStatus() == 1 && !StartAliveThread(SharedCom(), SharedCrypt())) {
      throw TException(kAliveFailed);
    }
    AllocOutBuffer(out, outLen, TInfoProp().ToString());
    rollback.Done();
    return kResultOk;
  });
}
