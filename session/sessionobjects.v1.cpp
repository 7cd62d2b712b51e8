#include "session/sessionobjects.h"

#include "session/globalvar.h"
#include "sysinfo/threadobjects.h"

SysInfo& SessionSysInfo() { return CurrentThreadObjects().sysInfo.Required(); }
TQVCom& SessionCom() { return CurrentThreadObjects().com.Required(); }
TQVCrypt& SessionCrypt() { return CurrentThreadObjects().crypt.Required(); }
TSysProperty& SessionSysProperty() { return CurrentThreadObjects().sysProperty.Required(); }
SysInfo* SessionSysInfoIfAny() { return CurrentThreadObjects().sysInfo.Get(); }
TQVCom* SessionComIfAny() { return CurrentThreadObjects().com.Get(); }
TQVCrypt* SessionCryptIfAny() { return CurrentThreadObjects().crypt.Get(); }

void StopSessionAlive() { CurrentThreadObjects().globalVar.Required().StopAlive(); }
