/*
 * Runs the login steps and turns their failures into Login's outcomes. Login checks the PIN
 * through QVCrypt, readies the card's certificate with PrepareCertificate (which may call
 * InstallNewCertificate), sends the login and runs the property and renewal steps. Every
 * TException on the way passes through PassOnFailure, which compares it against StepText's
 * edition-dependent texts. ReleaseFailedLogin is what the roads' LoginRelease calls on a failing
 * exit. It chooses between the logout transaction and releasing the route by the user status in
 * the shared session store.
 */
#include "session/loginsequence.h"

#include <string>

#include "session/sessionobjects.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "session/certrenewal.h"
#include "session/loginrecords.h"
#include "session/logouttransaction.h"
#include "session/stepfailure.h"
#include "session/steplog.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "util/strutil.h"

namespace loginsteps {

namespace {

// What the two editions do differently here: QVBaseV1's logout (CloseSession) releases the
// secure channel itself.
constexpr bool kLogoutReleasesChannel = QV_EDITION_V1;

constexpr char kLoginContext[] = "Login()";
constexpr char kNoCardNumber[] = "QVSM023";
constexpr char kInstalled[] = "QVSM068";
constexpr char kNoDoubleInstall[] = "QVFR037";
constexpr char kNoDoubleDownload[] = "QVFR036";
constexpr char kPinNotChecked[] = "BAS0099";
constexpr char kNotDownloaded[] = "BAS0093";
// These codes are fallbacks: they are used only when the outside library reports a failure without
// text of its own.
constexpr char kNotInstalled[] = "BAS0094";

// A step's failure as Login passes it on: 1 for an empty text; else the text trimmed, as
// "QVSM067" when it reads as "QVSM066". A text already in the display code page is read as it
// stands and stays a DisplayTextException.
int PassOnFailure(const std::string& message, bool displayed) {
  const std::string text = StrUtil::Trim(message);
  if (text.empty()) return 1;
  // A text that is not displayed yet is first translated, so a message such as " QVSM066 " trims
  // to "QVSM066", matches StepText("QVSM066") and is replaced by MessageOf("QVSM067").
  if (StepText("QVSM066") == (displayed ? text : StepText(text))) throw TException(MessageOf("QVSM067"));
  if (displayed) throw DisplayTextException(text);
  throw TException(text);
}

}  // namespace

void InstallNewCertificate(const std::string& cardNo) {
  TQVCrypt& crypt = SessionCrypt();
  TQVCom& com = SessionCom();
  outsidebuffers::QVCryptError err;
  bool installed = false;
  // The authority type is checked first, and the missing export is refused before any download is
  // tried.
  if (crypt.IsNewCA()) {
    if (!crypt.pWriteDoubleCert) throw TException(MessageOf(kNoDoubleInstall));
    std::string first, second, third;
    const bool downloaded =
        NamedFailure(kNotDownloaded, [&] { return com.GetDoubleCert(cardNo, first, second, third); });
    if (!downloaded) throw TException(MessageOf(kNoDoubleDownload));
    installed = crypt.pWriteDoubleCert(first.data(), static_cast<int>(first.size()), second.data(),
                                       static_cast<int>(second.size()), third.data(),
                                       static_cast<int>(third.size()), err.data());
  } else {
    const std::string cert = NamedFailure(kNotDownloaded, [&] { return com.GetCert(cardNo); });
    installed = crypt.pWriteCert(cert.data(), static_cast<int>(cert.size()), err.data());
  }
  if (!installed) throw TException(FailureText(err.Text(), kNotInstalled));
}

std::string StepText(const std::string& text) {
#if QV_EDITION_V1
  return MessageOf(text);
#else
  return GetMessageText(text, true);
#endif
}

int Login(StepMap& steps, vcl::TComponent* owner) {
  steplog::Info(kLoginContext, "开始登录...", steps["LGNNAM"]);
  try {
    outsidebuffers::QVCryptShortError err;
    // RunSilentRoad set this flag from a non-empty card password just before calling Login.
    const bool certLogin = SessionSysInfo().UserInfo.GetCertLogin();
    // The PIN is checked before any other step, so a wrong PIN sends nothing to the bank.
    if (!SessionCrypt().pCheckCardPwd(certLogin, steps["ICCPWD"].c_str(), err.data())) {
      throw TException(FailureText(err.Text(), kPinNotChecked));
    }
    // False means the user was already told; the empty text makes PassOnFailure answer 1.
    if (!PrepareCertificate()) throw TException("");
    SendLogin(steps, owner);
    GetPropFile();
    RequestUpdateCert();
    steplog::Info(kLoginContext, "", steps["LGNNAM"] + platform::GbkText("成功登录"));
    return 0;
  } catch (const DisplayTextException& e) {
    return PassOnFailure(e.message, true);
  } catch (const TException& e) {
    return PassOnFailure(e.message, false);
  }
}

bool PrepareCertificate() {
  TUserInfo& user = SessionSysInfo().UserInfo;
  if (!user.GetCertLogin()) {
    user.SetIcNo("");
    return true;
  }
  TQVCrypt& crypt = SessionCrypt();
  const std::string cardNo = crypt.GetICNO();
  if (cardNo.empty()) {
    ShowErrorBox(MessageOf(kNoCardNumber), "");
    return false;
  }
  // When the card in the reader differs from the stored one, the stored certificate is dropped so
  // that the earlier card's certificate is not loaded for the new card.
  if (user.GetIcNo() != cardNo) {
    user.SetCert("");
    user.SetIcNo(cardNo);
  }
  std::string cert = user.GetCert();
  std::string loadError;
  if (crypt.LoadCert(cert, loadError)) {
    user.SetCert(cert);
    return true;
  }
  // After a new certificate is installed, the user is told and false is returned, so Login answers
  // 1 and the login has to be repeated.
  InstallNewCertificate(user.GetIcNo());
  ShowInfoBox(MessageOf(kInstalled, StepText(loadError)), "");
  return false;
}

void ReleaseFailedLogin() noexcept {
  bool sessionClosed = false;
  try {
    const SysInfo* sys = SessionSysInfoIfAny();
    // The session store may not exist yet, and then there is no session to log out.
    if (sys != nullptr && sys->UserInfo.GetStatus() == userstatus::kOnline) {
      // The flag is set before the call, so a logout that throws still counts as having closed the
      // session and the route is not released a second time.
      sessionClosed = true;
      SendLogoutTransaction();
    }
  } catch (...) {
    // The logout transaction closes the session and writes the status 0 whatever it answered.
  }
  if (!sessionClosed) {
    ReleaseRoute();
  } else if (TQVCrypt* crypt = SessionCryptIfAny(); crypt != nullptr && !kLogoutReleasesChannel) {
    crypt->pReleaseFSE();
  }
}

}  // namespace loginsteps
