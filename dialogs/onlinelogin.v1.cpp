// QVBaseV1's parts of the online login dialog: the literal texts, the session record's
// credentials after a login and its reset when the dialog goes without one, the views' moves.
#include "dialogs/onlinelogin.h"
#include "session/globalvar.h"
#include "session/sessionobjects.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/threadobjects.h"

namespace {

constexpr int kButtonsMove = 25;  // the password-only view: up by this much
constexpr int kHeightChange = 30;  // and the form this much shorter

}  // namespace

TOnlineLoginFrm::~TOnlineLoginFrm() {
  // Without a login the thread's session parts go back to the logged-out state before the
  // channel the preparation opened is released.
  if (prepared_ && SessionSysInfo().UserInfo.GetStatus() == userstatus::kNone) {
    CurrentThreadObjects().globalVar.Required().ResetSessionInfo();
  }
  ReleaseChannel();
}

void TOnlineLoginFrm::DescribeEditionControls() {}

bool TOnlineLoginFrm::MayLogIn() { return true; }

void TOnlineLoginFrm::RecordLogin(loginsteps::StepMap& steps) {
  SessionSysInfo().UserInfo.SetStatus(userstatus::kOnline);
  CurrentThreadObjects().globalVar.Required().SetLoginInfo(steps["LGNNAM"], steps["LGNPWD"], steps["ICCPWD"]);
}

// Moves from the current places, so only a change of view moves anything.
void TOnlineLoginFrm::PlaceForView(bool cardMode) {
  if (cardMode == cardView_) return;
  cardView_ = cardMode;
  const int sign = cardMode ? 1 : -1;
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(LoginBtn), static_cast<vcl::TControl*>(ExitBtn)}) {
    button->SetTop(button->Top() + sign * kButtonsMove);
  }
  SetHeight(Height() + sign * kHeightChange);
}

void TOnlineLoginFrm::Prepared() {}
