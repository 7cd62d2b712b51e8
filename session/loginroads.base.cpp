// QVBase's login roads and its steps of the Login body.
#include "session/loginroads.h"

#include "bridges/globals.h"
#include "bridges/logfile.h"
#include "edition/exception.h"
#include "session/alivethread.h"
#include "session/dialoglaunchers.h"
#include "session/dllfun.h"
#include "session/hostparams.h"
#include "session/loginsequence.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/sysinfo.h"
#include "util/strutil.h"
#include "vcl/application.h"

namespace {

// Thrown by StartKeepAlive when StartAliveThread answers false; EndLogin then leaves its release
// armed, so what the login opened is ended and no result buffer reaches the host.
constexpr char kAliveFailed[] = "[QVBase][Login]Start keep alive thread failed!";
constexpr char kTypeThree[] = "Login type 3: the stored card password is checked, no login is run.";

// An online login ends an offline session first.
void EndOfflineSession() {
  // Only an offline status is reset to none; an online or empty status is left as it is.
  TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  if (user.GetStatus() == userstatus::kOffline) user.SetStatus(userstatus::kNone);
}

// Login type "3": the stored card password read at the start of the call and read again.
int CheckStoredCardPassword(const std::string& cardPassword, std::string& err) {
  LogInfo(kTypeThree);
  // cardPassword was read by LoginCore before the road was chosen, so the comparison yields 0 as
  // long as nothing changed the stored card password since that read.
  if (globals::Required(g_SysInfo).UserInfo.GetIccPwd() == cardPassword) return kResultOk;
  err = CodedText("BAS0081");
  return kResultFailed;
}

}  // namespace

// Both checks run before anything in the store changes, so a refused name or password leaves an
// offline session as it was.
int SilentLogin(const char* name, const char* password, const char* cardPassword, std::string& err) {
  try {
    const std::string trimmedName = StrUtil::Trim(name);
    const std::string trimmedCardPassword = StrUtil::Trim(cardPassword);
    if (trimmedName.empty()) throw TException(CodedText("BAS0010"));
    if (StrUtil::Trim(password).empty()) throw TException(CodedText("BAS0011"));
    EndOfflineSession();

    TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
    // The lambda runs only after the login steps answered 0. The store therefore keeps the name as
    // passed, the password and the card password only for a successful login.
    return RunSilentRoad(trimmedName, password, trimmedCardPassword, err, [&] {
      user.SetLoginName(name);
      user.SetOnlinePwd(password);
      user.SetIccPwd(trimmedCardPassword);
      user.SetStatus(userstatus::kOnline);
    });
  } catch (const TException& e) {
    err = e.message;
    return kResultFailed;
  }
}

int ShowOfflineLogin(std::string& err) {
  if (const auto launch = dialoglaunchers::Table().ShowOfflineLogin) return launch(err);
  err = kLoginDialogsMissing;
  return kResultFailed;
}

// The stored credentials are read before any road runs, so type "-1" and type "3" see the values
// left by the last login.
int LoginCore(const char* params, std::string& err) {
  const STLUtil::StringMap items = hostparams::Parse(params);
  const std::string parent = hostparams::Value(items, "PARENT");
  // With PARENT given, the application's handle becomes the host's window, so the dialogs shown
  // below are owned by it.
  if (!parent.empty()) vcl::Application->SetHandle(hostparams::WindowOf(parent));
  TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  const std::string storedName = user.GetLoginName();
  const std::string storedPassword = user.GetOnlinePwd();
  const std::string storedCardPassword = user.GetIccPwd();

  const std::string type = hostparams::Value(items, "LGNTYP");
  // The comparison is on exact text, so " 0" or "00" falls through to the online dialog.
  if (type == "0") {
    return SilentLogin(hostparams::Value(items, "LGNNAM").c_str(), hostparams::Value(items, "LGNPWD").c_str(),
                       hostparams::Value(items, "ICCPWD").c_str(), err);
  }
  if (type == "-1") {
    // An empty stored card password is allowed here; the road then runs a login without
    // certificate.
    if (!storedName.empty() && !storedPassword.empty()) {
      return SilentLogin(storedName.c_str(), storedPassword.c_str(), storedCardPassword.c_str(), err);
    }
    return ShowOnlineLogin(err);
  }
  if (type == "2") return ShowOfflineLogin(err);
  if (type == "3") return CheckStoredCardPassword(storedCardPassword, err);
  return ShowOnlineLogin(err);
}

std::string loginroads::ResultText() { return TInfoProp().ToString(); }

void loginroads::StartKeepAlive() {
  if (!StartAliveThread(SharedCom(), SharedCrypt())) throw TException(kAliveFailed);
}
