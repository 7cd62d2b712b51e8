// QVBaseV1's login roads and its steps of the Login body.
#include "session/loginroads.h"

#include "edition/exception.h"
#include "session/dllfun.h"
#include "session/globalvar.h"
#include "session/hostparams.h"
#include "session/sessionobjects.h"
#include "sysinfo/infoprop.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"
#include "util/failure.h"
#include "util/strutil.h"
#include "vcl/application.h"

int SilentLogin(const char* name, const char* password, const char* cardPassword, std::string& err) {
  try {
    const std::string trimmedName = StrUtil::Trim(name);
    const std::string trimmedPassword = StrUtil::Trim(password);
    const std::string trimmedCardPassword = StrUtil::Trim(cardPassword);
    // The silent road's own texts (the login dialog's for the same checks differ).
    if (trimmedName.empty()) throw failure::Gbk("用户登录名不能为空");
    if (trimmedPassword.empty()) throw failure::Gbk("用户密码不能为空");
    TGlobalVar& record = CurrentThreadObjects().globalVar.Required();
    return RunSilentRoad(trimmedName, trimmedPassword, trimmedCardPassword, err, [&] {
      SessionSysInfo().UserInfo.SetStatus(userstatus::kOnline);
      record.SetLoginInfo(trimmedName, trimmedPassword, trimmedCardPassword);
    });
  } catch (const TException& e) {
    err = e.message;
    return kResultFailed;
  }
}

int LoginCore(const char* params, std::string& err) {
  const STLUtil::StringMap items = hostparams::Parse(params);
  const std::string parent = hostparams::Value(items, "PARENT");
  if (!parent.empty()) vcl::Application->SetHandle(hostparams::WindowOf(parent));

  const std::string type = hostparams::Value(items, "LGNTYP");
  if (type == "0") {
    return SilentLogin(hostparams::Value(items, "LGNNAM").c_str(), hostparams::Value(items, "LGNPWD").c_str(),
                       hostparams::Value(items, "ICCPWD").c_str(), err);
  }
  const TGlobalVar& record = CurrentThreadObjects().globalVar.Required();
  if (type == "-1" && !record.m_LoginName.empty() && !record.m_Password.empty()) {
    return SilentLogin(record.m_LoginName.c_str(), record.m_Password.c_str(), record.m_CardPassword.c_str(), err);
  }
  return ShowOnlineLogin(err);
}

std::string loginroads::ResultText() {
  TInfoProp result;
  SessionSysInfo().ToInfoProp(result);
  return result.ToString();
}

void loginroads::StartKeepAlive() {
  // At the process's end the thread is stopped before the exit handlers of what the login made
  // in the outside libraries; registered once, however many sessions the process runs.
  static const bool registered = (RegisterReleaseAtExit(), true);
  static_cast<void>(registered);
  CurrentThreadObjects().globalVar.Required().StartAlive();
}
