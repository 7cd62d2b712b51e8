// The objects the host calls and the login steps work on, reached the same way in both
// editions: QVBase's process-wide objects (g_SysInfo, g_QVCom, g_QVCrypt, g_SysProperty),
// QVBaseV1's calling thread's block (sysinfo/threadobjects.h). Each throws TException "BAS0000
// System has not been inited." when its object does not exist. Also the server's day and the
// stop of the session's keep-alive thread, which each edition keeps in its own place.
#pragma once

#include <string>

#include "edition/export.h"

class SysInfo;
class TQVCom;
class TQVCrypt;
class TSysProperty;

SysInfo& SessionSysInfo();
TQVCom& SessionCom();
TQVCrypt& SessionCrypt();
TSysProperty& SessionSysProperty();
// The same objects, null when they do not exist (the release of what a login opened).
SysInfo* SessionSysInfoIfAny();
TQVCom* SessionComIfAny();
TQVCrypt* SessionCryptIfAny();

// A login name or online password the user changed, recorded in the session: QVBase in the user
// part ("SYS:USER:LOGINNAME", "SYS:USER:ONLINEPWD"); QVBaseV1 in the thread's user part and in
// the session record's credentials, which a login of type "-1" reuses.
void SetSessionLoginName(const std::string& name);
void SetSessionOnlinePwd(const std::string& password);
// A card PIN the user changed on the card, recorded where the login stored the old one (QVBase
// "SYS:USER:ICCPWD"; QVBaseV1 the session record's credentials), so that a later
// login of type "-1" does not present the PIN the card no longer takes.
void SetSessionCardPwd(const std::string& pin);

// The server's day, "yyyymmdd": QVBase from the base part's server clock, QVBaseV1 from the
// session record's.
std::string SessionServerDate();

// Stops the session's keep-alive thread before the logout transaction. QVBase: StopAliveThread
// (which throws when the thread does not end in time); QVBaseV1: the session record's StopAlive.
// False when this process is a child of fork and the session its parent's: the keep-alive thread
// runs in the parent (the login started it there), and so does the session at the bank.
bool StopSessionAlive();
