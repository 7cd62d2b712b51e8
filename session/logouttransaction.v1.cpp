/*
 * Resets the thread's session record and reference data, then releases the secure channel and the
 * communication session even when that reset threw, rethrowing afterwards.
 */
#include "session/logouttransaction.h"

#include <exception>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "session/globalvar.h"
#include "session/sessionobjects.h"
#include "sysinfo/sysproperty.h"
#include "sysinfo/threadobjects.h"

void CloseSession() {
  std::exception_ptr failure;
  try {
    ForgetSession();
  } catch (...) {
    failure = std::current_exception();
  }
  SessionCrypt().pReleaseFSE();
  SessionCom().pUninitCom();
  if (failure) std::rethrow_exception(failure);
}

void ForgetSession() {
  CurrentThreadObjects().globalVar.Required().ResetSessionInfo();
  SessionSysProperty().Clear();
}
