/*
 * Ends an online session: the logout transaction, then the local clean-up and the status set to
 * none whatever the transaction did, with the first failure thrown again last; EndInheritedSession
 * does the clean-up without the bank.
 */
#include "session/logouttransaction.h"

#include <exception>

#include "bridges/qvcom.h"
#include "bridges/transactions.h"
#include "core/iniplus.h"
#include "session/sessionobjects.h"
#include "session/stepfailure.h"
#include "sysinfo/sysinfo.h"

namespace {

constexpr char kLogoutRefused[] = "BAS0098";

}  // namespace

bool SendLogoutTransaction() {
  SysInfo& sys = SessionSysInfo();
  if (sys.UserInfo.GetStatus() != userstatus::kOnline) return true;
  TQVCom& com = SessionCom();
  // Kept so the clean-up still runs; a CloseSession failure takes its place only when the
  // transaction succeeded.
  std::exception_ptr failure;
  try {
    TIniPlus request, reply;
    loginsteps::NamedFailure(kLogoutRefused,
                             [&] { com.Comm(transactions::kLogout.kind, transactions::kLogout.code, request, reply); });
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    CloseSession();
  } catch (...) {
    // The session is closed all the same: the status says so before the failure goes on.
    if (!failure) failure = std::current_exception();
  }
  // Set before any rethrow, so a failed logout still leaves the status none.
  sys.UserInfo.SetStatus(userstatus::kNone);
  if (failure) std::rethrow_exception(failure);
  return true;
}

void EndInheritedSession() {
  SysInfo& sys = SessionSysInfo();
  if (sys.UserInfo.GetStatus() != userstatus::kOnline) return;
  ForgetSession();
  sys.UserInfo.SetStatus(userstatus::kNone);
}
