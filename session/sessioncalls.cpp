// The bodies of the calls on a session, both editions: Logout, GetSysInfo, SetAlive, SetConfig.
#include <string>

#include "bridges/qvcom.h"
#include "edition/exception.h"
#include "session/boundary.h"
#include "session/dialoglaunchers.h"
#include "session/dllfun.h"
#include "session/hostparams.h"
#include "session/logouttransaction.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysinfo.h"

namespace {

constexpr char kUserInformation[] = "USRINF";

// A one-character value: the empty text for the NUL character.
std::string CharText(char c) { return c == '\0' ? std::string() : std::string(1, c); }

std::string ItemOf(const STLUtil::StringMap& map, const std::string& key) {
  return STLUtil::GetValue(map, key);
}

// The user information of the session, as GetSysInfo answers it.
STLUtil::StringMap UserInformation() {
  TUserInfo& user = SessionSysInfo().UserInfo;
  TCorpInfo& corp = SessionSysInfo().CorpInfo;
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
    if (SessionSysInfo().UserInfo.GetStatus() == userstatus::kOnline) {
      if (StopSessionAlive()) {
        SendLogoutTransaction();
      } else {
        EndInheritedSession();
      }
    }
    err.clear();
    return kResultOk;
  });
}

int DoGetSysInfo(const char* params, char** out, int* outLen, std::string& err) {
  return boundary::Guarded("GetSysInfo", err, [&] {
    if (const int code = CheckInited(true, err)) return code;
    if (hostparams::Value(hostparams::Parse(params), "SYSTYP") != kUserInformation) {
      throw TException(CodedText("BAS0014"));
    }
    AllocOutBuffer(out, outLen, hostparams::ResultList(UserInformation()));
    err.clear();
    return kResultOk;
  });
}

int DoSetAlive(std::string& err) {
  return boundary::Guarded("SetAlive", err, [&] {
    if (const int code = CheckInited(true, err)) return code;
    if (!SessionCom().TestCom(qvcomtexts::kProbe)) throw TException(CodedText("BAS0015"));
    err.clear();
    return kResultOk;
  });
}

// The settings dialogs, each through its row of the launcher table: types 2 and 3 need an online
// session, the others an initialised library. A type whose dialog the library does not have (an
// empty row) is answered as one without a dialog.
int DoSetConfig(int type, std::string& err) {
  return boundary::Guarded("SetConfig", err, [&] {
    if (const int code = CheckInited(type == 2 || type == 3, err)) return code;
    const dialoglaunchers::Launchers& launchers = dialoglaunchers::Table();
    switch (type) {
      case 1:
        if (launchers.ShowComParmConfig) return launchers.ShowComParmConfig(err);
        break;
      case 2:
        if (launchers.ShowModifyLoginName) {
          return launchers.ShowModifyLoginName(SessionSysInfo().UserInfo.GetLoginName(), err, nullptr);
        }
        break;
      case 3:
        if (launchers.ShowOnlinePwdModify) {
          return launchers.ShowOnlinePwdModify(SessionSysInfo().UserInfo.GetLoginName(), err);
        }
        break;
      case 4:
        if (launchers.ShowIDCardPwdModify) return launchers.ShowIDCardPwdModify(err);
        break;
      case 5:
        if (launchers.ShowCertView) return launchers.ShowCertView(err);
        break;
      default:
        break;
    }
    throw TException(CodedText("BAS0016"));
  });
}
