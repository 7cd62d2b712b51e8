// The communication route of a login: the server chosen from the settings, the secure
// channel (QVCrypt), the session with the bank (QVCom), the server's clock, the card in the
// reader, the login names the bank has bound to it and the card's certificate.
//
// Everything learned is left in the system information (QVBase: the shared store's
// "SYS:USER:ICNO", "SYS:USER:CERTLOGIN", "SYS:USER:CERT", "SYS:BASE:SERVERTIMEDIFFERENT";
// QVBaseV1: the thread's user part and its session record's clock) and in the step map, the
// caller's ordered map of KEY=VALUE items that every login step reads and adds to (here: URL,
// the chosen server). The channel and the session live inside QVCrypt and QVCom; the logout, a
// login dialog closed without a login or the next failed PrepareConnection releases them.
//
// All run on the host's thread (the silent login inside the login lock). Both editions.
#pragma once

#include <string>

#include "edition/export.h"
#include "util/stlutil.h"

namespace loginsteps {

// The step map: KEY -> VALUE in byte order of the keys; reading an absent key adds it empty.
using StepMap = STLUtil::StringMap;

// The application name of the last PrepareConnection (its step map's APPNAM): the login
// transaction remembers the login under it in the registry. Empty until then.
extern std::string g_AppName;

// Sets g_AppName, then CreateCommRoute, GetLoginNames (appending to loginNames) and ReadCert.
// True when the route is ready. On a TException: QVCrypt's channel and QVCom's session are
// released (pReleaseFSE, pUninitCom, also when they were not opened yet; QVBaseV1 resets the
// session record's parts first), error receives the text, false. Any other exception releases
// both as well and passes on.
bool PrepareConnection(STLUtil::StringList& loginNames, std::string& error, StepMap& steps);

// The server to connect to, as the settings hold it. QVBase: "selected" of section "connect" of
// the settings store; when that is blank, "host" of the first record of "hosts" (none at all is
// a TException). QVBaseV1, which has no settings store: the value XQBHost0 of the application's
// registry key "Comm" (TException when it is blank or the key cannot be read).
std::string ChosenServer();

// Chooses the server (ChosenServer; a failure there comes before any library call), lower-cased
// into URL; prepares the channel (pCreateFSE with the chain file and the certificate system of the
// server), reads the card number (UpdateCardNumber), opens the session (pInitCom with the step
// map's text "APPNAM=... ;URL=...") and stores the server clock's offset (QVBase in the base part,
// QVBaseV1 in the session record's clock). Throws TException:
// "g_QVCrypt->pCreateFSE failed.", QVCom's error text (none: MessageOf("BAS0090"),
// session/stepfailure.h), MessageOf("QVSM064") (no server time:
// QVBase the code, QVBaseV1 its literal). Releases nothing when it fails.
void CreateCommRoute(StepMap& steps);

// Releases QVCrypt's channel and QVCom's session (pReleaseFSE, pUninitCom, their answers not
// looked at); nothing when the wrappers do not exist. Never throws.
void ReleaseRoute() noexcept;

// "SYS:USER:ICNO" = the card number in the reader (empty without a card), and
// "SYS:USER:CERTLOGIN" = whether there is one.
void UpdateCardNumber();

// For a certificate-card login: appends the login names the bank has bound to the card
// (transaction NTRTVNIC, kind 2005) in the bank's order. A failed transaction is logged and
// leaves the names appended so far; nothing is thrown for it.
void GetLoginNames(STLUtil::StringList& loginNames);

// "SYS:USER:CERT" = the card's certificate for a certificate-card login, else empty. Throws
// MessageOf("QVSM065") when the card gives no certificate.
void ReadCert();

}  // namespace loginsteps
