// The two steps that end an online login: the property download (the bank's reference files
// fetched by QVCom into the installation and loaded into the shared store by g_SysProperty) and
// the certificate renewal of a certificate-card login (whether it is due, the user's question,
// the renewal request sent through QVCom).
//
// Runs on the host's thread inside the login steps (session/loginsequence.h); the question is a
// modal box on it. Both editions.
#pragma once

#include "edition/export.h"
namespace loginsteps {

// pDownloadProp, then TSysProperty::LoadWithKey; QVBaseV1 then prepares the thread's language
// object and sets the skin's colours from the pattern table just loaded. Throws QVCom's error text (the log
// holds it behind "pDownloadProp:"; none: MessageOf("BAS0095")), MessageOf("QVSM070") when the files cannot be loaded, and the reference
// data's own TException for a required file that is missing or damaged.
void GetPropFile();

// For a certificate-card login: whether the card's certificate is due for renewal (new
// authority: the server day (QVBaseV1: of the session record's clock) plus CERT_RENEW_DAYS as
// set (CertRenewWindow: empty, 0) strictly after the certificate's end date, and
// the bank's state "FRMINIDNL" or "FRMUPTDNL"; old authority: QVCrypt's pCheckCertRenew); when it
// is, the question MessageOf("QVSM011") with the end date (year, month and day, each followed by
// its word: StepText of "QVSM153", "QVSM154", "QVSM155"), and on OK the renewal request (pGetRenewRequest)
// sent with pRenewCert. A declined renewal lets the login go on. Throws QVCom's error text when
// the renewal is refused (none: MessageOf("BAS0097")) or the bank's state cannot be read (none:
// MessageOf("BAS0096")), the end date's EConvertError, ParseYmdDate's "QVMF100"/"QVMF101" for a
// bad server date, and the wrappers' TException.
void RequestUpdateCert();

}  // namespace loginsteps
