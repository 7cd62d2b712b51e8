/*
 * Implements QVBase's offline login form. ReadDescription builds the PIN field and two flat
 * buttons. A login click checks the PIN's form, then runs ProveCard against the card through the
 * global crypto object, then RecordSession into the global system info. ProveCard first sets up
 * the crypto library's channel, and LoginBtnClick releases it when a later step fails, so a retry
 * starts on a fresh channel. RecordSession's failures only show a box, and the dialog closes with
 * mrOk whenever ProveCard succeeded.
 */
#include "dialogs/offlinelogin.h"

#include <memory>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "components/qvedit.h"
#include "components/qvlabel.h"
#include "components/qvspeedbutton.h"
#include "dialogs/inputcheck.h"
#include "dialogs/launchers.h"
#include "dialogs/layout.h"
#include "edition/exception.h"
#include "session/dialoglaunchers.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "sysinfo/sysproperty.h"
#include "util/validators.h"
#include "vcl/application.h"

TOfflineLoginFrm* OfflineLoginFrm = nullptr;

namespace {

TQVSpeedButton* PlaceLoginButton(vcl::TComponent* owner, const char* name, const char* caption,
                                 const char* hint, int left) {
  // The owner doubles as the parent, cast to a window control. Both buttons share top 67, width 65
  // and height 22 and differ only in left.
  return layout::FlatButton(owner, dynamic_cast<vcl::TWinControl*>(owner), name, caption, hint, left, 67, 65, 22);
}

}  // namespace

TOfflineLoginFrm::TOfflineLoginFrm(vcl::TComponent* Owner) : TBaseTemplateFrm(Owner) {}

TOfflineLoginFrm::~TOfflineLoginFrm() = default;

void TOfflineLoginFrm::ReadDescription() {
  TBaseTemplateFrm::ReadDescription();
  SetName("OfflineLoginFrm");
  SetCaption(platform::GbkText("脱机登录"));
  SetClientWidth(244);
  SetClientHeight(98);
  SetHelpContext(11050000);
  SetOldCreateOrder(true);

  ICPWLb = layout::FixedLabel(this, this, "ICPWLb", "证书卡密码:", 12, 20, 91, 16);
  ICPWLb->SetHint(platform::GbkText("证书卡密码:"));
  IccPwdEd =
      layout::PasswordEdit(this, this, "IccPwdEd", 103, 16, 130, inputcheck::kCardPinLength, 11050001, 0);
  // Sets the edit's height to 21 explicitly, replacing the height PasswordEdit left from the
  // control's default.
  IccPwdEd->SetBounds(103, 16, 130, 21);
  IccPwdEd->OnExit = vcl::Handler(this, &TOfflineLoginFrm::IccPwdEdExit);
  IccPwdEd->OnKeyDown = vcl::Handler(this, &TOfflineLoginFrm::IccPwdEdKeyDown);
  ICPWLb->SetFocusControl(IccPwdEd);
  LoginBtn = PlaceLoginButton(this, "LoginBtn", "登录[&L]", "脱机登录进入系统", 91);
  LoginBtn->OnClick = vcl::Handler(this, &TOfflineLoginFrm::LoginBtnClick);
  ExitBtn = PlaceLoginButton(this, "ExitBtn", "取消[&X]", "取消登录，返回主界面", 164);
  ExitBtn->OnClick = vcl::Handler(this, &TOfflineLoginFrm::ExitBtnClick);
  SetActiveControl(IccPwdEd);
}

void TOfflineLoginFrm::LoginBtnClick(vcl::TObject* /*Sender*/) {
  const std::string pin = inputcheck::Trimmed(IccPwdEd);
  if (pin.empty()) {
    ShowInfoBox(MessageOf("QVSM046"), "");
    // Focus moves only when the field can take it.
    if (IccPwdEd->CanFocus()) IccPwdEd->SetFocus();
    return;
  }
  // The trimmed PIN must be exactly kCardPinLength long and wholly alphanumeric. A PIN of the
  // right length that holds a '-' is refused with QVSM047.
  if (pin.size() != inputcheck::kCardPinLength || !IsAlphanumeric(pin))
    return (void)inputcheck::Refuse("QVSM047", IccPwdEd);

  std::string cardNumber, cert;
  // ProveCard has already shown its own box when it returns false.
  if (!ProveCard(pin, cardNumber, cert)) {
    // The channel set up for the card is not left behind for the next click.
    globals::Required(g_QVCrypt).pReleaseFSE();
    return;
  }
  // The dialog closes with mrOk even if RecordSession showed an error box.
  RecordSession(pin, cardNumber, cert);
  SetModalResult(vcl::mrOk);
}

bool TOfflineLoginFrm::ProveCard(const std::string& pin, std::string& cardNumber, std::string& cert) {
  SysInfo& sys = globals::Required(g_SysInfo);
  TQVCrypt& crypt = globals::Required(g_QVCrypt);
  // Its answer is not looked at: a failure shows in the steps after it.
  crypt.pCreateFSE(sys.LocalFile.GetChainFile().c_str(), sys.BaseInfo.GetCertSystem());
  // An empty card number means no card was read, and ProveCard stops before the PIN check.
  cardNumber = crypt.GetICNO();
  if (cardNumber.empty()) {
    ShowErrorBox(MessageOf("QVSM048"), "");
    return false;
  }
  // err.data() gives the library the place to write its message, which Text() reads back for the
  // box.
  outsidebuffers::QVCryptShortError err;
  if (!crypt.pCheckCardPwd(true, pin.c_str(), err.data())) {
    ShowErrorBox(err.Text(), "");
    return false;
  }
  std::string loadError;
  if (!crypt.LoadCert(cert, loadError)) {
    ShowErrorBox("QVSM049  ;" + loadError, "");
    return false;
  }
  return true;
}

void TOfflineLoginFrm::RecordSession(const std::string& pin, const std::string& cardNumber, const std::string& cert) {
  SysInfo& sys = globals::Required(g_SysInfo);
  TUserInfo& user = sys.UserInfo;
  user.SetCert(cert);
  user.SetIcNo(cardNumber);
  user.SetCert(globals::Required(g_QVCrypt).ReadCert());
  // SetCertLogin(true) is what launchers::CardSession tests, so card-only launchers open after
  // this login.
  user.SetStatus(userstatus::kOffline);
  user.SetCertLogin(true);
  try {
    // Its answer is not looked at: a missing file has thrown.
    globals::Required(g_SysProperty).LoadWithKey();
    // The PIN is stored only after the reference data loaded. An exception from LoadWithKey leaves
    // it unset and skips the folders.
    user.SetIccPwd(pin);
    // The folders are named by the card number and dated by the server time's date.
    sys.LocalFile.CreateUserDirectories(sys.BaseInfo.GetServerTime().GetDate(), cardNumber);
  } catch (const DisplayTextException& e) {
    ShowErrorBox("QVSM076  ;" + e.message, "");  // in the display code page already
  } catch (const TException& e) {
    // The DisplayTextException handler stands first, so it takes that type before this one. Other
    // TExceptions have their text passed through GetMessageText with the flag true.
    ShowErrorBox("QVSM076  ;" + GetMessageText(e.message, true), "");
  }
}

void TOfflineLoginFrm::IccPwdEdKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState /*Shift*/) {
  // Enter with a blank field does nothing, so the empty-PIN box shows only when the button is
  // clicked.
  if (Key == vcl::VK_RETURN && !inputcheck::Trimmed(IccPwdEd).empty()) LoginBtnClick(Sender);
}

void TOfflineLoginFrm::IccPwdEdExit(vcl::TObject* /*Sender*/) {
  CheckNumericPasswordOnExit(IccPwdEd, nullptr, inputcheck::kCardPinLength, false);
}

// mrCancel, which ShowLoginModal turns into kCancelled.
void TOfflineLoginFrm::ExitBtnClick(vcl::TObject* /*Sender*/) { SetModalResult(vcl::mrCancel); }

// Read after the modal loop while the form still exists; the launcher's lambda deletes it only
// when its scope ends.
std::string GetOfflineLoginMessage(const TOfflineLoginFrm& form) { return form.ResultMessage; }

// Instantiates launchers::ShowLoginDialog for this form, so COM, ownership and the mapping of
// results all come from there.
int ShowOfflineLoginDialog(std::string& err) { return launchers::ShowLoginDialog(err, GetOfflineLoginMessage); }
