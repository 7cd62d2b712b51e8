// The bodies of the calls on a session: Logout, GetSysInfo, SetAlive; and of SetConfig as far
// as this library has it.
#include <string>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "edition/exception.h"
#include "session/alivethread.h"
#include "session/boundary.h"
#include "session/dllfun.h"
#include "session/hostparams.h"
#include "session/loginsteps.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"

namespace {

constexpr char kUserInformation[] = "USRINF";
constexpr char kProbeText[] = " ";

// A one-character value: the empty text for the NUL character.
std::string CharText(char c) { return c == '\0' ? std::string() : std::string(1, c); }

std::string ItemOf(const STLUtil::StringMap& map, const std::string& key) {
  return STLUtil::GetValue(map, key);
}

// The user information of the session, as GetSysInfo answers it.
STLUtil::StringMap UserInformation() {
  TUserInfo& user = g_SysInfo->UserInfo;
  TCorpInfo& corp = g_SysInfo->CorpInfo;
  const STLUtil::StringMap corps = corp.GetPropCorps();
  STLUtil::StringMap info{{"LGNNAM", user.GetLoginName()},
                          {"USRNAM", user.GetUseName()},
                          {"LGNTIM", user.GetLastLogin()},
                          {"USRTYP", CharText(user.GetAdmType())},
                          {"CORTYP", CharText(corp.GetCorpType())},
                          {"CORNAM", ItemOf(corps, corp.GetRelNbr())},
                          {"GRPNAM", ItemOf(corps, corp.GetGrpRelNbr())}};
  if (user.GetCertLogin()) {
    info["ICCLGN"] = "Y";
    info["ICCNBR"] = user.GetIcNo();
  } else {
    info["ICCLGN"] = "N";
  }
  return info;
}

}  // namespace

int DoLogout(std::string& err) {
  return boundary::Guarded("Logout", err, [&] {
    if (const int code = CheckInited(true, err)) return code;
    if (g_SysInfo->UserInfo.GetStatus() == 1) {
      StopAliveThread();
      SendLogoutTransaction();
    }
    err.clear();
    return kResultOk;
  });
}

int DoGetSysInfo(const char* params, char** out, int* outLen, std::string& err) {
  return boundary::Guarded("GetSysInfo", err, [&] {
    if (const int code = CheckInited(true, err)) return code;
    if (hostparams::Value(hostparams::Parse(params), "SYSTYP") != kUserInformation) {
      throw TException(FormatCodedMessage("BAS0014"));
    }
    AllocOutBuffer(out, outLen, hostparams::ResultList(UserInformation()));
    err.clear();
    return kResultOk;
  });
}

int DoSetAlive(std::string& err) {
  return boundary::Guarded("SetAlive", err, [&] {
    if (const int code = CheckInited(true, err)) return code;
    if (!g_QVCom->TestCom(kProbeText)) throw TException(FormatCodedMessage("BAS0015"));
    err.clear();
    return kResultOk;
  });
}

// The settings dialogs come with the account dialogs; until then every type is answered as one
// without a dialog, after the check its type asks for. A type without a dialog is checked too:
// before InitModule its coded text cannot be read, and the call answers as every other does.
int DoSetConfig(int type, std::string& err) {
  return boundary::Guarded("SetConfig", err, [&] {
    if (const int code = CheckInited(type == 2 || type == 3, err)) return code;
    throw TException(FormatCodedMessage("BAS0016"));
    return kResultFailed;
  });
}
