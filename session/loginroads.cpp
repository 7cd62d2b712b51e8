// What the login roads of both editions share: the Login body's start and the online login
// dialog through its launcher.
#include "session/loginroads.h"

#include "edition/exception.h"
#include "session/dialoglaunchers.h"
#include "session/dllfun.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"

int BeginLogin(char** out, int* outLen, std::string& err) {
  if (const int code = CheckInited(false, err)) return code;
  // No result can be handed out: refused before anything is ended or sent.
  if (out == nullptr || outLen == nullptr) throw TException(CodedText("BAS0009"));
  DoLogout(err);
  if (SessionSysInfo().UserInfo.GetStatus() == 1) return kResultFailed;  // err: why it was not ended
  err.clear();
  return kResultOk;
}

int ShowOnlineLogin(std::string& err) {
  if (const auto launch = dialoglaunchers::Table().ShowOnlineLogin) return launch(err);
  err = kLoginDialogsMissing;
  return kResultFailed;
}
