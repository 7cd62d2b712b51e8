// The login call's roads: LoginCore reads the host's parameter list (PARENT, LGNTYP, LGNNAM,
// LGNPWD, ICCPWD) and chooses a road by the login type, compared as exact text:
//   "0"   the silent road with the name and passwords of the list;
//   "-1"  the silent road with the credentials the store kept from the last login
//         ("SYS:USER:LOGINNAME", "SYS:USER:ONLINEPWD", "SYS:USER:ICCPWD") when name and online
//         password are both non-empty, else the online login dialog;
//   "2"   the offline login dialog;
//   "3"   the stored card password read twice: 0 when it did not change, else BAS0081;
//   other the online login dialog.
// The silent road drives the route (session/commroute.h) and the login steps
// (session/loginsequence.h) without a window of its own, then stores the credentials and the
// status 1. It ends an offline session (status 2 becomes 0) once the name and password have
// passed their checks. Every failing exit of the silent road after its preparation leaves no
// session behind (loginsteps::ReleaseFailedLogin): an online one is logged out, and QVCom's
// session and QVCrypt's channel are released, each once. So does a failure of DoLogin after the
// road (the result buffer, the keep-alive thread): no buffer is handed out with -9.
//
// The login dialogs are reached through their rows of the launcher table
// (session/dialoglaunchers.h); while a row is empty its road answers -9 with
// kLoginDialogsMissing and leaves the status as it is.
//
// QVBaseV1 has two roads and the online login dialog: "0" as above, "-1" with the session
// record's credentials of the last successful login (session/globalvar.h) when name and password
// are both non-empty, else the dialog, and the dialog for any other type. Its silent road trims
// the three texts (the literal texts "用户登录名不能为空" and "用户密码不能为空" for an empty
// name or password) and gives them to the record after the login.
//
// DoLogin (session/dllfun.h) runs LoginCore; the export Login holds the login lock around it.
// Everything runs on the host's thread.
#pragma once

#include <functional>
#include <string>

#include "edition/export.h"

#if QV_EDITION_V1
inline constexpr char kLoginDialogsMissing[] =
    "[QVBaseV1 Login]The login dialogs are not available in this build of the library; use LGNTYP=0.";
#else
inline constexpr char kLoginDialogsMissing[] =
    "[QVBase Login]The login dialogs are not available in this build of the library; use LGNTYP=0.";
#endif

// The chosen road's result: 0, -7 (the user left a dialog) or -9 with its text in err.
int LoginCore(const char* params, std::string& err);

// 0 with the user logged on, or -9 with the failure's text in err (empty when a step stopped
// after telling the user). BAS0010: the trimmed name is empty; BAS0011: the trimmed password is
// (QVBaseV1: the two literal texts).
int SilentLogin(const char* name, const char* password, const char* cardPassword, std::string& err);

// The silent road after the name and password checks, both editions: the route prepared
// (PrepareConnection; its failure a TException with its text), the login steps with the name,
// password and card password given (the card password decides a certificate login), then keep
// (what the edition keeps of a successful login), and the road's release disarmed. 0, or -9
// with err empty when a step stopped after telling the user; every failing exit after the
// preparation releases what the login opened.
int RunSilentRoad(const std::string& name, const std::string& password, const std::string& cardPassword,
                  std::string& err, const std::function<void()>& keep);

int ShowOnlineLogin(std::string& err);
#if !QV_EDITION_V1
int ShowOfflineLogin(std::string& err);
#endif

namespace loginroads {

// The edition's two steps of DoLogin after a successful road (loginroads.base.cpp,
// loginroads.v1.cpp): the result text handed to the host (QVBase an empty TInfoProp's,
// QVBaseV1 the system information's sections), and the keep-alive thread's start for an online
// session, which throws when the thread cannot start.
std::string ResultText();
void StartKeepAlive();

}  // namespace loginroads
