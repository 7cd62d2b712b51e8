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
// DoLogin (session/dllfun.h) runs LoginCore inside the login lock. Everything runs on the
// host's thread. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the login roads belong to QVBase only"
#endif

inline constexpr char kLoginDialogsMissing[] =
    "[QVBase Login]The login dialogs are not available in this build of the library; use LGNTYP=0.";

// The chosen road's result: 0, -7 (the user left a dialog) or -9 with its text in err.
int LoginCore(const char* params, std::string& err);

// 0 with the user logged on, or -9 with the failure's text in err (empty when a step stopped
// after telling the user). BAS0010: the trimmed name is empty; BAS0011: the trimmed password is.
int SilentLogin(const std::string& name, const std::string& password, const std::string& cardPassword,
                std::string& err);

int ShowOnlineLogin(std::string& err);
int ShowOfflineLogin(std::string& err);
