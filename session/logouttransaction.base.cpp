/*
 * Closes the communication session, then clears the reference data and reloads the system
 * information into g_SysInfo.
 */
#include "session/logouttransaction.h"

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "session/sessionobjects.h"
#include "sysinfo/loader.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

void CloseSession() {
  SessionCom().pUninitCom();
  ForgetSession();
}

void ForgetSession() {
  SessionSysProperty().Clear();
  LoadSysInfo(g_SysInfo);
}
