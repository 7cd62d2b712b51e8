/*
 * Reaches QVBaseV1's session objects through the calling thread's block from CurrentThreadObjects:
 * Required for the reference accessors and Get for the IfAny ones. The login name and online
 * password are written twice, to the system information's user part and to the thread's session
 * record. The card PIN, the server date and the keep-alive stop use the session record alone.
 */
#include "session/sessionobjects.h"

#include "session/globalvar.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"

SysInfo& SessionSysInfo() { return CurrentThreadObjects().sysInfo.Required(); }
TQVCom& SessionCom() { return CurrentThreadObjects().com.Required(); }
TQVCrypt& SessionCrypt() { return CurrentThreadObjects().crypt.Required(); }
TSysProperty& SessionSysProperty() { return CurrentThreadObjects().sysProperty.Required(); }
SysInfo* SessionSysInfoIfAny() { return CurrentThreadObjects().sysInfo.Get(); }
TQVCom* SessionComIfAny() { return CurrentThreadObjects().com.Get(); }
TQVCrypt* SessionCryptIfAny() { return CurrentThreadObjects().crypt.Get(); }

void SetSessionLoginName(const std::string& name) {
  SessionSysInfo().UserInfo.SetLoginName(name);
  CurrentThreadObjects().globalVar.Required().m_LoginName = name;
}

void SetSessionOnlinePwd(const std::string& password) {
  SessionSysInfo().UserInfo.SetOnlinePwd(password);
  CurrentThreadObjects().globalVar.Required().m_Password = password;
}

std::string SessionServerDate() { return CurrentThreadObjects().globalVar.Required().m_SysDateTime.GetDate(); }

void SetSessionCardPwd(const std::string& pin) {
  CurrentThreadObjects().globalVar.Required().m_CardPassword = pin;
}

bool StopSessionAlive() {
  TGlobalVar& record = CurrentThreadObjects().globalVar.Required();
  // Read before StopAlive, which runs either way, so the result reflects whether the keep-alive
  // belonged to another process.
  const bool inherited = record.AliveInAnotherProcess();
  record.StopAlive();
  return !inherited;
}
