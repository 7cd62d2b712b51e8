/*
 * Reaches QVBase's process-wide session objects. Each reference accessor passes its global to
 * globals::Required. Each IfAny accessor returns the global pointer as it is. The setters and the
 * server date go through SessionSysInfo's user and base parts.
 */
#include "session/sessionobjects.h"

#include "bridges/globals.h"
#include "session/alivethread.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

SysInfo& SessionSysInfo() { return globals::Required(g_SysInfo); }
TQVCom& SessionCom() { return globals::Required(g_QVCom); }
TQVCrypt& SessionCrypt() { return globals::Required(g_QVCrypt); }
TSysProperty& SessionSysProperty() { return globals::Required(g_SysProperty); }
SysInfo* SessionSysInfoIfAny() { return g_SysInfo; }
TQVCom* SessionComIfAny() { return g_QVCom; }
TQVCrypt* SessionCryptIfAny() { return g_QVCrypt; }

void SetSessionLoginName(const std::string& name) { SessionSysInfo().UserInfo.SetLoginName(name); }
void SetSessionOnlinePwd(const std::string& password) { SessionSysInfo().UserInfo.SetOnlinePwd(password); }
void SetSessionCardPwd(const std::string& pin) { SessionSysInfo().UserInfo.SetIccPwd(pin); }

std::string SessionServerDate() { return SessionSysInfo().BaseInfo.GetServerTime().GetDate(); }

bool StopSessionAlive() {
  // The other-process state is read before StopAliveThread, which is called in either case, so the
  // answer shows whether the keep-alive was inherited before the stop.
  const bool inherited = AliveInAnotherProcess();
  StopAliveThread();
  return !inherited;
}
