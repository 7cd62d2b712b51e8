// QVBase's parts of the online login dialog: the communication settings button, the click's
// re-check and session guard, the forced name change and the session in the shared store, the
// views' fixed places.
#include <memory>

#include "components/qvshieldpad.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "edition/exception.h"
#include "session/dialoglaunchers.h"
#include "session/sessionobjects.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

namespace {

// Both tables are indexed by the view flag: false (password-only) takes the first entry, true
// (card) the second, so the card view puts the buttons at 124 and makes the form 210 high.
constexpr int kButtonsTop[] = {100, 124};  // password-only, card
constexpr int kFormHeight[] = {180, 210};

}  // namespace

// ReleaseChannel does nothing once a successful login has cleared prepared_, so only a channel
// this dialog prepared and never handed over is released here.
TOnlineLoginFrm::~TOnlineLoginFrm() { ReleaseChannel(); }

void TOnlineLoginFrm::DescribeEditionControls() {
  LgnNamCbx->SetDataField("LGNNAM");
  LgnNamCbx->SetLanguage(ltAnsi);
  LgnNamCbx->SetCheckWhenExit(false);
  // The settings button sits on the login and exit buttons' row (top 114), so PlaceForView moves
  // all three together.
  btnCommConfig = layout::FlatButton(this, this, "btnCommConfig", "通讯设置[&C]", nullptr, 110, 114, 96, 22);
  btnCommConfig->SetTabOrder(6);
  btnCommConfig->OnClick = vcl::Handler(this, &TOnlineLoginFrm::btnCommConfigClick);
}

// ExitBtn is passed as the cancel button, so a field is not re-checked while the exit button is
// the active control; a failing field shows its error and takes the focus back.
bool TOnlineLoginFrm::MayLogIn() {
  if (!CheckSecurePassword(LgnPwdEd, ExitBtn, kSecretLength)) return false;
  if (!CheckSecurePassword(IccPwdEd, ExitBtn, kSecretLength)) return false;
  // An offline session does not stop the click: the login ends it.
  return SessionSysInfo().UserInfo.GetStatus() != userstatus::kOnline;
}

void TOnlineLoginFrm::RecordLogin(loginsteps::StepMap& steps) {
  TUserInfo& user = SessionSysInfo().UserInfo;
  bool renamed = false;
  // A login name still equal to the user number forces the rename dialog. A completed or cancelled
  // rename both let the login go on; any other result throws with the dialog's error text.
  if (user.GetUserNo() == user.GetLoginName()) {
    std::string err;
    const int changed = ShowModifyLoginName(user.GetLoginName(), err, nullptr);
    if (changed != dialoglaunchers::kCompleted && changed != dialoglaunchers::kCancelled) throw TException(err);
    renamed = changed == dialoglaunchers::kCompleted;
  }
  // After a completed rename the typed name is not written, so it cannot replace the name the
  // rename produced.
  if (!renamed) user.SetLoginName(steps["LGNNAM"]);
  user.SetOnlinePwd(steps["LGNPWD"]);
  user.SetIccPwd(steps["ICCPWD"]);
  user.SetStatus(userstatus::kOnline);
}

void TOnlineLoginFrm::PlaceForView(bool cardMode) {
  // The same top is given to all three buttons, whatever their earlier places, so repeated calls
  // for one view change nothing.
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(LoginBtn), static_cast<vcl::TControl*>(ExitBtn),
                                static_cast<vcl::TControl*>(btnCommConfig)}) {
    button->SetTop(kButtonsTop[cardMode]);
  }
  SetHeight(kFormHeight[cardMode]);
}

// Records the selected server so that btnCommConfigClick can tell whether the settings dialog
// changed it.
void TOnlineLoginFrm::Prepared() { PreparedServer = GetSetting(settingsnames::kConnect, settingsnames::kSelected); }

void TOnlineLoginFrm::btnCommConfigClick(vcl::TObject* /*Sender*/) {
  try {
    {
      // The inner scope destroys the settings form before the server is compared and before
      // AfterShow prepares again.
      const std::unique_ptr<TComParmCfgFrm> settings(vcl::Create<TComParmCfgFrm>(vcl::Application, true));
      settings->ShowModal();
    }
    // Only a changed server reruns AfterShow, which releases this dialog's channel before
    // preparing the new one.
    if (std::string(GetSetting(settingsnames::kConnect, settingsnames::kSelected)) != PreparedServer) AfterShow();
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  } catch (...) {
    ShowErrorBox("Exception!", "");
  }
}
