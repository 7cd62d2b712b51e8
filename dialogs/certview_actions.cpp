// The certificate viewer's renewal and download, each over a communication session of its own
// that it closes once, and the renewal check by the end date. Both editions; QVBase's state
// query and its new authority's check are in certview_state.base.cpp.
#include <string>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "dialogs/certview.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/commroute.h"
#include "session/loginsequence.h"
#include "session/sessionobjects.h"
#include "sysinfo/datestrings.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/sysutils.h"

namespace {

constexpr int kRenewWindowDays = 180;

// What the two editions do differently here: the earlier edition captions the check's question
// "提示" and its message "消息"; QVBase captions the question as every question and gives the
// message no caption.
constexpr bool kEarlierCaptions = QV_EDITION_V1 == 1;

// The check's boxes. Its message joins texts already in the language shown (StepText), so they
// show it as it stands: a box that looks its text up would map it into the display code page
// again. The question answers true on OK.
bool AskRenewal(const std::string& message) {
  const std::string caption = kEarlierCaptions ? platform::GbkText("提示") : std::string("QVFR003");
  return ShowMessageBox(message, caption, platform::MB_OKCANCEL | platform::MB_ICONQUESTION) ==
         platform::IDOK;
}

void TellNoRenewal(const std::string& message) {
  const std::string caption = kEarlierCaptions ? platform::GbkText("消息") : std::string();
  ShowMessageBox(message, caption, platform::MB_ICONINFORMATION);
}

// The card in the reader is the session's; else the error box BAS0017.
bool SessionCardInReader() {
  if (SessionCrypt().GetICNO() == SessionSysInfo().UserInfo.GetIcNo()) return true;
  ShowErrorBox(MessageOf("BAS0017"), "");
  return false;
}

void CloseCertificateSession() { SessionCom().pUninitCom(); }

}  // namespace

STLUtil::StringMap TCertViewFrm::ActionSteps() { return {{"APPNAM", SessionSysInfo().BaseInfo.GetAppNam()}}; }

void TCertViewFrm::RenewBtnClick(vcl::TObject* /*Sender*/) {
  if (!SessionCardInReader()) return;
  if (ShowQuestionBox(MessageOf("BAS0033")) != platform::IDOK) return;
  try {
    ShowStatusMessage(MessageOf("BAS0034"));
    loginsteps::StepMap steps = ActionSteps();
    loginsteps::CreateCommRoute(steps);
    if (CheckRenewal()) {
      LoadCardCertificate();
      SendRenewalRequest();
    }
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  CloseCertificateSession();
  ShowStatusMessage("");
}

bool TCertViewFrm::CheckRenewal() {
  TQVCrypt& crypt = SessionCrypt();
  const std::string today = SessionServerDate();
  // The window includes its last day: only an end date after it is outside.
  const bool beyondWindow =
      static_cast<double>(FEndDate) > static_cast<double>(ParseYmdDate(today)) + kRenewWindowDays;
  ShowStatusMessage(MessageOf("BAS0038"));
#if !QV_EDITION_V1
  if (crypt.IsNewCA()) return NewAuthorityRenewal(beyondWindow);
#endif
  const bool need = crypt.pCheckCertDays(today.c_str(), kRenewWindowDays, "", 0);
  const std::string message =
      loginsteps::StepText(MessageOf("BAS0039", vcl::FormatDateTime("yyyy-mm-dd", FEndDate)));
  if (need) return AskRenewal(message + loginsteps::StepText("BAS0042"));
  TellNoRenewal(message + loginsteps::StepText(beyondWindow ? "BAS0040" : "BAS0041"));
  return false;
}

void TCertViewFrm::LoadCardCertificate() {
  ShowStatusMessage(MessageOf("BAS0043"));
  std::string cert = SessionSysInfo().UserInfo.GetCert();
  std::string err;
  if (!SessionCrypt().LoadCert(cert, err)) throw TException(err);
}

void TCertViewFrm::SendRenewalRequest() {
  ShowStatusMessage(MessageOf("BAS0044"));
  TQVCrypt& crypt = SessionCrypt();
  char* data = nullptr;
  int length = 0;
  crypt.pGetRenewData(&data, &length);
  // A null buffer is no data, and only a buffer the library handed out goes back to it.
  const std::string request =
      data != nullptr && length > 0 ? std::string(data, static_cast<size_t>(length)) : "";
  if (data != nullptr) crypt.pFreeBuffer(data);
  if (request.empty()) throw TException(MessageOf("BAS0089"));

  const TUserInfo& user = SessionSysInfo().UserInfo;
  const std::string cardNo = user.GetIcNo();
  const std::string cert = user.GetCert();
  outsidebuffers::QVComError err;
  if (!SessionCom().pRenewCert(cardNo.c_str(), cert.c_str(), static_cast<int>(cert.size()),
                               static_cast<int>(request.size()), request.data(), err.data())) {
    throw TException(err.Text());
  }
  ShowInfoBox(MessageOf("BAS0045"), "");
}

void TCertViewFrm::DownloadBtnClick(vcl::TObject* /*Sender*/) {
  if (!SessionCardInReader()) return;
  bool open = true;
  try {
    ShowStatusMessage(MessageOf("BAS0034"));
    loginsteps::StepMap steps = ActionSteps();
#if QV_EDITION_V1
    // The earlier edition builds the route alone, as for the renewal.
    loginsteps::CreateCommRoute(steps);
#else
    // The whole preparation: the card's login names and its certificate read again. A failed
    // preparation has closed the session itself.
    STLUtil::StringList loginNames;
    std::string error;
    if (!loginsteps::PrepareConnection(loginNames, error, steps)) {
      open = false;
      throw TException(error);
    }
#endif
    DownloadCertificate();
    ShowCertificate();
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  if (open) CloseCertificateSession();
  ShowStatusMessage("");
}

void TCertViewFrm::DownloadCertificate() {
  ShowStatusMessage(MessageOf("BAS0046"));
  loginsteps::InstallNewCertificate(SessionSysInfo().UserInfo.GetIcNo());
  ShowInfoBox(MessageOf("BAS0047"), "");
  ShowStatusMessage("");
}
