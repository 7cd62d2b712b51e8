// The login transaction and the session it opens: SendLogin tells the bank who logs on (NTUSRLGN
// for a password login, the certificate login of QVCom for a card) and writes the answer into
// the shared store, in this order: the merchant record (NTMCHUSRZ), the user and corporation
// (NTUSRLGNZ), the corporations table (NTCORINFY), the authorisation records (NTUSRAUTY), the
// login name as entered, "SYS:USER:STATUS" 1, the last login time; then the login is remembered
// in the registry (HKEY_LOCAL_MACHINE "SOFTWARE\XQB\<g_AppName>\User": LoginName, CertLogin).
// A card the bank has not bound to the login name (NCB3101) is bound first (AssociateCertCard,
// NTSETRLT) and the login sent once more.
//
// Every field of a request is checked before anything is sent: a value holding " ;", CR, LF, a
// line-break token or a byte that may not travel is refused (TException "请求消息包含非法字符！",
// GBK; the log names the field, never its value), on the card path too.
//
// Runs on the host's thread inside the login steps (session/loginsequence.h). Both editions.
#pragma once

#include <string>

#include "core/iniplus.h"
#include "edition/export.h"
#include "session/commroute.h"

namespace vcl {
class TComponent;
}

namespace loginsteps {

// Sends the login with the step map (its every entry, then LGNTYP, KEYIDT, DRTFLG and RSV49Z)
// and stores the session. Throws the wrappers' TException (nothing stored; a failure without a
// text as MessageOf("BAS0091"), the login refused, or "BAS0092", the card login refused:
// session/stepfailure.h), "QVFR038" (no key
// identifier), MessageOf("QVSM069") (the card could not be bound), the empty text (the binding awaits an
// administrator; the contact tip has been shown), and the store's failures.
void SendLogin(StepMap& steps, vcl::TComponent* owner);

// Binds the card to the login name (NTSETRLT through QVCom's card binding). 0: bound ("F");
// 1: waiting for approval ("A"), after the contact tip was shown with the bank's USRNAM(LGNNAM)
// in the language shown (GetMappedText); -1: refused (any other state).
// The transaction's TException passes on (one without a text as MessageOf("QVSM069")).
int AssociateCertCard(vcl::TComponent* owner, std::string loginName, std::string password);

// The contact tip: the text of "BAS0054" with the parameter (USRNAM(LGNNAM)) in a modal notice
// owned by owner, through its row of the launcher table (session/dialoglaunchers.h); while the
// row is empty, an information box shows it.
void ShowContactTip(vcl::TComponent* owner, const std::string& text);

// Refuses (TException, logged with the field's name) a request record that holds a field the
// bank would read otherwise than sent: " ;", CR, LF, "<+Rx7Ytsc/>", "<+Nx7Ytsc/>" or an illegal
// byte (FindIllegalChar) in a value.
void CheckLoginFields(const TIniPlus::Record& record, const char* context);

}  // namespace loginsteps
