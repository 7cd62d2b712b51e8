// The certificate viewer's state query and the new authority's renewal check, both by the state
// of the card's certificate at the bank. QVBase only: the earlier edition knows no states.
#include <array>
#include <string>

#include "bridges/qvcom.h"
#include "bridges/qvcrypt.h"
#include "dialogs/certview.h"
#include "edition/exception.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "session/commroute.h"
#include "session/sessionobjects.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/sysinfo.h"

namespace {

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

// The state of the card in the reader, as the bank gives it.
const CertState& CardState() {
  const std::string state = SessionCom().NeedRenewCert(SessionCrypt().GetICNO());
  for (const CertState& known : kStates) {
    if (state == known.state) return known;
  }
  return kUnknownState;
}

}  // namespace

bool TCertViewFrm::NewAuthorityRenewal(bool beyondWindow) {
  const CertState& state = CardState();
  // The boxes look their codes up: each text is mapped into the display code page once.
  if (state.renewalCode != nullptr) {
    ShowInfoBox(state.renewalCode, "");
    return false;
  }
  if (beyondWindow) {
    ShowInfoBox("BAS0040", "");
    return false;
  }
  return ShowQuestionBox("BAS0042") == platform::IDOK;
}

void TCertViewFrm::StatusBtnClick(vcl::TObject* /*Sender*/) {
  try {
    ShowStatusMessage("BAS0034");
    loginsteps::StepMap steps = ActionSteps();
    loginsteps::CreateCommRoute(steps);
    ShowStatusMessage(platform::GbkText("正在获取证书状态..."));
    const CertState& state = CardState();
    ShowStatusMessage("");
    ShowInfoBox(platform::GbkText(state.queryText), platform::GbkText("当前状态"));
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  SessionCom().pUninitCom();
}
