// The login sequence on a ready route (session/commroute.h): the card's PIN checked by QVCrypt,
// the card's certificate made usable (PrepareCertificate), the login transaction and its session
// records (SendLogin), the property download (GetPropFile) and the offered certificate renewal
// (RequestUpdateCert), in this order.
//
// Login has three outcomes: 0, the user is logged on; 1, a step stopped after telling the user
// (or failed with an empty text), nothing to pass on (an outside library that fails without a
// text is no such stop: its step answers with a code of its own, session/stepfailure.h, e.g.
// MessageOf("BAS0099") for QVCrypt's silent PIN check); a TException whose text the caller shows
// (trimmed; a text that reads as "QVSM066" becomes MessageOf("QVSM067"); a DisplayTextException,
// whose text is in the display code page already, stays one). Each message code the steps raise
// or show goes through MessageOf (QVBase the code, QVBaseV1 its literal). Login itself releases nothing:
// after 1 or a TException the road that called it ends what the login left (ReleaseFailedLogin),
// so that a failed login leaves neither an online session nor an open route behind.
//
// Runs on the host's thread (the silent login inside the login lock); boxes are modal on it.
// Both editions.
#pragma once

#include <string>
#include "edition/export.h"

#include "session/commroute.h"

namespace vcl {
class TComponent;
}

namespace loginsteps {

// The login steps with the step map (LGNNAM, LGNPWD, ICCPWD and what the route added); owner
// owns the windows the steps show. 0 or 1; throws TException as above; other exceptions pass.
int Login(StepMap& steps, vcl::TComponent* owner);

// For a certificate-card login: true when the stored certificate loads for the card in the
// reader (it is stored as QVCrypt gave it back). False after telling the user: no card number
// ("QVSM023"), or a new certificate downloaded from the bank and installed on the card
// ("QVSM068", the login must be repeated). A login without card: "SYS:USER:ICNO" emptied, true.
// Throws the download's and the installation's failures; a new-authority card whose QVCrypt
// lacks the double installation (ordinal 36) throws MessageOf("QVFR037"), and one whose QVCom
// cannot download the three parts (ordinal 31) MessageOf("QVFR036"), both before anything is
// installed.
bool PrepareCertificate();

// The certificate the bank has for the card, downloaded and installed on it: the old authority's
// through ordinals 14 and 27, the new authority's three parts through 31 and 36. Throws
// MessageOf("QVFR037") (QVCrypt lacks 36) or MessageOf("QVFR036") (QVCom cannot download the
// parts) before anything is installed, QVCom's error text when the download fails (none:
// MessageOf("BAS0093")) and QVCrypt's when the installation fails (none: MessageOf("BAS0094")).
void InstallNewCertificate(const std::string& cardNo);

// The text the steps show for a message code: QVBase's from the language database
// (GetMessageText with the flag true), QVBaseV1's from its literal table (MessageOf).
std::string StepText(const std::string& text);

// Ends what a failed login left, each part once: a session that became online by the logout
// transaction (SendLogoutTransaction), else QVCom's session closed; then QVCrypt's channel
// released (by QVBaseV1's logout itself). Never throws.
void ReleaseFailedLogin() noexcept;

// Ends what a login opened (ReleaseFailedLogin) when the scope is left before Done.
class LoginRelease {
 public:
  explicit LoginRelease(bool armed = true) : armed_(armed) {}
  ~LoginRelease() {
    if (armed_) ReleaseFailedLogin();
  }
  LoginRelease(const LoginRelease&) = delete;
  LoginRelease& operator=(const LoginRelease&) = delete;
  void Done() { armed_ = false; }

 private:
  bool armed_;
};

}  // namespace loginsteps
