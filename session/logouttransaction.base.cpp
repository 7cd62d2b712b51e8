#include "session/logouttransaction.h"

#include <exception>

#include "bridges/globals.h"
#include "bridges/qvcom.h"
#include "core/iniplus.h"
#include "sysinfo/loader.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"

namespace {

constexpr int kLogoutKind = 2001;
constexpr char kLogoutCode[] = "NTUSREXT";

}  // namespace

bool SendLogoutTransaction() {
  SysInfo& sys = globals::Required(g_SysInfo);
  if (sys.UserInfo.GetStatus() != 1) return true;
  TQVCom& com = globals::Required(g_QVCom);
  std::exception_ptr failure;
  try {
    TIniPlus request, reply;
    com.Comm(kLogoutKind, kLogoutCode, request, reply);
  } catch (...) {
    failure = std::current_exception();
  }
  com.pUninitCom();
  try {
    globals::Required(g_SysProperty).Clear();
    LoadSysInfo(g_SysInfo);
  } catch (...) {
    // The session is closed all the same: the status says so before the failure goes on.
    if (!failure) failure = std::current_exception();
  }
  sys.UserInfo.SetStatus(0);
  if (failure) std::rethrow_exception(failure);
  return true;
}
