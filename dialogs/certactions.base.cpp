// The certificate viewer's actions: the renewal, the download and the state query, each over a
// communication session of its own that it closes once.
#include <array>
#include <string>

#include "bridges/globals.h"
#include "bridges/resultbuffer.h"
#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "dialogs/certview.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/commroute.h"
#include "session/loginsequence.h"
#include "sysinfo/datestrings.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/sysutils.h"

namespace {

constexpr int kRenewWindowDays = 180;
// The libraries' error texts: QVCom's renewal writes at most 128 bytes, a room of 256 as the
// login's renewal gives it.
constexpr size_t kErrorSize = 256;

// A state of the card's certificate at the bank: the state query's text (UTF-8) and the code the
// renewal check shows, none when the date rule decides.
struct CertState {
  const char* state;
  const char* queryText;
  const char* renewalCode;
};
constexpr std::array<CertState, 8> kStates = {{
    {"FRMINIDNL", "签发已下载", nullptr},
    {"FRMUPTDNL", "更新已下载", nullptr},
    {"FRMINIUPT", "证书更新中", "BAS0083"},
    {"FRMINIFIN", "证书等待下载", "BAS0084"},
    {"FRMUPTFIN", "证书等待下载", "BAS0084"},
    {"FRMINIDSY", "证书已作废", "BAS0085"},
    {"FRMINIREQ", "证书申请中", "BAS0086"},
    {"FRMINIAPR", "证书签发中", "BAS0087"},
}};
constexpr CertState kUnknownState = {"", "未知证书状态", "BAS0088"};

const CertState& StateOf(const std::string& state) {
  for (const CertState& known : kStates) {
    if (state == known.state) return known;
  }
  return kUnknownState;
}

std::string Gbk(const char* utf8) { return platform::CodePageText(platform::kCodePageGbk, utf8); }

// The card in the reader is the session's; else the error box BAS0017.
bool SessionCardInReader() {
  if (globals::Required(g_QVCrypt).GetICNO() == globals::Required(g_SysInfo).UserInfo.GetIcNo()) return true;
  ShowErrorBox(MessageOf("BAS0017"), "");
  return false;
}

// The connection steps' parameters: the application name.
loginsteps::StepMap ActionSteps() { return {{"APPNAM", globals::Required(g_SysInfo).BaseInfo.GetAppNam()}}; }

void CloseSession() { globals::Required(g_QVCom).pUninitCom(); }

}  // namespace

void TCertViewFrm::RenewBtnClick(vcl::TObject* /*Sender*/) {
  if (!SessionCardInReader()) return;
  if (ShowQuestionBox(MessageOf("BAS0033")) != platform::IDOK) return;
  try {
    ShowStatusMessage("BAS0034");
    loginsteps::StepMap steps = ActionSteps();
    loginsteps::CreateCommRoute(steps);
    if (CheckRenewal()) {
      LoadCardCertificate();
      SendRenewalRequest();
    }
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  CloseSession();
  ShowStatusMessage("");
}

bool TCertViewFrm::CheckRenewal() {
  SysInfo& sys = globals::Required(g_SysInfo);
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  const std::string today = sys.BaseInfo.GetServerTime().GetDate();
  // The window includes its last day: only an end date after it is outside.
  const bool beyondWindow = static_cast<double>(FEndDate) > static_cast<double>(ParseYmdDate(today)) + kRenewWindowDays;
  ShowStatusMessage("BAS0038");
  if (!crypt.IsNewCA()) {
    const bool need = crypt.pCheckCertDays(today.c_str(), kRenewWindowDays, "", 0);
    std::string message = GetMessageText("BAS0039  ;" + vcl::FormatDateTime("yyyy-mm-dd", FEndDate), true);
    if (need) return ShowQuestionBox(message + GetMessageText("BAS0042", true)) == platform::IDOK;
    ShowInfoBox(message + GetMessageText(beyondWindow ? "BAS0040" : "BAS0041", true), "");
    return false;
  }
  const CertState& state = StateOf(globals::Required(g_QVCom).NeedRenewCert(crypt.GetICNO()));
  if (state.renewalCode != nullptr) {
    ShowInfoBox(state.renewalCode, "");
    return false;
  }
  if (beyondWindow) {
    ShowInfoBox(GetMessageText("BAS0040", true), "");
    return false;
  }
  return ShowQuestionBox(GetMessageText("BAS0042", true)) == platform::IDOK;
}

void TCertViewFrm::LoadCardCertificate() {
  ShowStatusMessage("BAS0043");
  std::string cert = globals::Required(g_SysInfo).UserInfo.GetCert();
  std::string err;
  if (!globals::Required(g_QVCrypt).LoadCert(cert, err)) throw TException(err);
}

void TCertViewFrm::SendRenewalRequest() {
  ShowStatusMessage("BAS0044");
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  char* data = nullptr;
  int length = 0;
  crypt.pGetRenewData(&data, &length);
  // A null buffer is no data, and only a buffer the library handed out goes back to it.
  const std::string request = data != nullptr && length > 0 ? std::string(data, static_cast<size_t>(length)) : "";
  if (data != nullptr) crypt.pFreeBuffer(data);
  if (request.empty()) throw TException(MessageOf("BAS0089"));

  const TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  const std::string cardNo = user.GetIcNo();
  const std::string cert = user.GetCert();
  outsidebuffers::Buffer<kErrorSize> err;
  if (!globals::Required(g_QVCom).pRenewCert(cardNo.c_str(), cert.c_str(), static_cast<int>(cert.size()),
                                             static_cast<int>(request.size()), request.data(), err.data())) {
    throw TException(err.Text());
  }
  ShowInfoBox("BAS0045", "");
}

void TCertViewFrm::DownloadBtnClick(vcl::TObject* /*Sender*/) {
  if (!SessionCardInReader()) return;
  // A failed preparation has closed the session itself.
  bool open = true;
  try {
    ShowStatusMessage("BAS0034");
    loginsteps::StepMap steps = ActionSteps();
    STLUtil::StringList loginNames;
    std::string error;
    if (!loginsteps::PrepareConnection(loginNames, error, steps)) {
      open = false;
      throw TException(error);
    }
    DownloadCertificate();
    ShowCertificate();
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  if (open) CloseSession();
  ShowStatusMessage("");
}

void TCertViewFrm::DownloadCertificate() {
  ShowStatusMessage("BAS0046");
  loginsteps::InstallNewCertificate(globals::Required(g_SysInfo).UserInfo.GetIcNo());
  ShowInfoBox("BAS0047", "");
  ShowStatusMessage("");
}

void TCertViewFrm::StatusBtnClick(vcl::TObject* /*Sender*/) {
  try {
    ShowStatusMessage("BAS0034");
    loginsteps::StepMap steps = ActionSteps();
    loginsteps::CreateCommRoute(steps);
    ShowStatusMessage(Gbk("正在获取证书状态..."));
    const CertState& state =
        StateOf(globals::Required(g_QVCom).NeedRenewCert(globals::Required(g_QVCrypt).GetICNO()));
    ShowStatusMessage("");
    ShowInfoBox(Gbk(state.queryText), Gbk("当前状态"));
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  CloseSession();
}
