/*
 * Builds the online login form in code and runs its login. ReadDescription lays out the name box,
 * the two secure fields, the view-switch label and the buttons, then lets the edition add its own
 * controls. AfterShow releases any earlier channel, prepares a connection, fills the name list,
 * picks the view and sets prepared_ only on success. LoginBtnClick checks the inputs, runs the
 * login steps and, once they succeed, lets the edition record the session. It then clears
 * prepared_ so that ReleaseChannel leaves the channel to the session, and closes with mrOk.
 * MayLogIn, RecordLogin, PlaceForView and Prepared are supplied per edition.
 */
#include "dialogs/onlinelogin.h"

#include "components/qvshieldpad.h"
#include "dialogs/inputcheck.h"
#include "dialogs/launchers.h"
#include "edition/exception.h"
#include "platform/ui.h"
#include "session/loginsequence.h"
#include "session/sessionobjects.h"
#include "sysinfo/appregistry.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "util/registryutil.h"
#include "util/strutil.h"
#include "util/validators.h"
#include "vcl/extctrls.h"
#include "vcl/graphics.h"

namespace {

// All secure fields share left 110 and width 154; only the top and the tab order differ (59 and 2
// for the password, 83 and 3 for the PIN).
TQVShieldpad* PlaceSecureField(TOnlineLoginFrm* form, const char* name, int top, int tabOrder) {
  auto* field = layout::Place<TQVShieldpad>(form, form, name, 110, top, 154, 20);
  field->SetTabOrder(tabOrder);
  return field;
}

// QVBaseV1's plain speed button takes no focus and has no tab order.
template <class Button>
void SetTabOrderOf(Button* button, int tabOrder) {
  // The requires-expression compiles the call only for button types that have SetTabOrder; other
  // types are left without a tab order.
  if constexpr (requires { button->SetTabOrder(tabOrder); }) button->SetTabOrder(tabOrder);
}

layout::TSpeedButton* PlaceOnlineLoginButton(TOnlineLoginFrm* form, const char* name, const char* caption,
                                             const char* hint, int left, int width, int tabOrder) {
  // Every button placed here starts at top 114 with height 22; the edition's PlaceForView moves it
  // afterwards.
  auto* button = layout::FlatButton(form, form, name, caption, hint, left, 114, width, 22);
  SetTabOrderOf(button, tabOrder);
  return button;
}

// The picture beside the view switch: a hand pointing at it, 18 by 18 pixels, one character a
// pixel ('.' the transparent background, the bottom-left pixel's colour).
void PaintFinger(vcl::TImage* image) {
  static constexpr const char* kRows[] = {
      "..................",  //
      "..................",  //
      "..................",  //
      ".....kkk..........",  //
      "....kwwwkkkkkkkkk.",  //
      "...kwwwwwwwwwwwwwk",  //
      "bbkwwwwwkkkkkkkkk.",  //
      "bbkwwwwwwwwwk.....",  //
      "bbkwwwwwkkkkk.....",  //
      "bbkwwwwwwwwwk.....",  //
      "bbkwwwwwkkkkk.....",  //
      "bbkwwwwwwwwk......",  //
      "bbkwwwwwkkkk......",  //
      "..kkwwwwwwk.......",  //
      "....kkkkkk........",  //
      "..................",  //
      "..................",  //
      "..................",  //
  };
  vcl::TBitmap finger;
  finger.SetSize(18, 18);
  // Each character of the table becomes the pixel at (x, y). Any character other than k, w and b,
  // which means the dots, becomes clFuchsia; the caller sets the image to transparent.
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      switch (kRows[y][x]) {
        case 'k':
          finger.SetPixels(x, y, 0x303030);  // the outline
          break;
        case 'w':
          finger.SetPixels(x, y, 0xB4DCFF);  // the hand
          break;
        case 'b':
          finger.SetPixels(x, y, 0xB06020);  // the cuff
          break;
        default:
          finger.SetPixels(x, y, vcl::clFuchsia);
          break;
      }
    }
  }
  image->Picture()->SetGraphic(&finger);
}

// A secure field's value as the checks and the login take it: every byte up to 32 gone at both
// ends.
std::string TrimmedValue(const TQVShieldpad* field) { return StrUtil::Trim(field->Value()); }

}  // namespace

// ResultMessage starts as BAS0069's text, so a dialog left without a failed preparation or a login
// still reports that text to its launcher.
TOnlineLoginFrm::TOnlineLoginFrm(vcl::TComponent* Owner) : TTemplateFrm(Owner), ResultMessage(MessageOf("BAS0069")) {}

void TOnlineLoginFrm::ReadDescription() {
  TTemplateFrm::ReadDescription();
  SetName("OnlineLoginFrm");
  SetCaption(platform::GbkText("联机登录"));
  SetClientWidth(309);
  SetClientHeight(169);
  SetHelpContext(11010000);
  SetOldCreateOrder(true);
  OnKeyDown = vcl::Handler(this, &TOnlineLoginFrm::FormKeyDown);

  // SetLoginTypeView later replaces this caption, and LgnTypClick compares the caption to decide
  // which view comes next.
  LgnTyp = layout::FixedLabel(this, this, "LgnTyp", "切换到：非证书卡登录", 104, 9, 200, 12);
  LgnTyp->SetCursor(vcl::crHandPoint);
  LgnTyp->SetTransparent(true);
  LgnTyp->SetTag(1);
  LgnTyp->SetHint(platform::GbkText("切换系统登录模式"));
  LgnTyp->OnClick = vcl::Handler(this, &TOnlineLoginFrm::LgnTypClick);
  FingerImg = layout::Place<layout::TImage>(this, this, "FingerImg", 80, 8, 18, 18);
  FingerImg->SetTransparent(true);
  PaintFinger(FingerImg);
  LgnNamLb = layout::Label(this, this, "LgnNamLb", "用户名:", 19, 36);
  LgnPwdLb = layout::Label(this, this, "LgnPwdLb", "登录密码:", 19, 61);
  IccPwdLb = layout::Label(this, this, "IccPwdLb", "卡密码:", 19, 86);

  LgnNamCbx = layout::Place<layout::TComboBoxEx>(this, this, "LgnNamCbx", 110, 32, 154);
  LgnNamCbx->SetStyle(vcl::csExDropDown);
  LgnNamCbx->SetMaxLength(20);
  LgnNamCbx->SetHelpContext(11010001);
  LgnNamCbx->SetTabOrder(0);
  LgnPwdEd = PlaceSecureField(this, "LgnPwdEd", 59, 2);
  LgnPwdEd->OnExit = vcl::Handler(this, &TOnlineLoginFrm::LgnPwdEdExit);
  IccPwdEd = PlaceSecureField(this, "IccPwdEd", 83, 3);
  IccPwdEd->OnExit = vcl::Handler(this, &TOnlineLoginFrm::IccPwdEdExit);

  LoginBtn = PlaceOnlineLoginButton(this, "LoginBtn", "登录[&L]", "联机登录进入系统", 20, 65, 4);
  LoginBtn->OnClick = vcl::Handler(this, &TOnlineLoginFrm::LoginBtnClick);
  ExitBtn = PlaceOnlineLoginButton(this, "ExitBtn", "退出[&X]", "退出登录，返回主界面", 223, 65, 5);
  ExitBtn->OnClick = vcl::Handler(this, &TOnlineLoginFrm::ExitBtnClick);
  // The edition's controls come last, so its settings (QVBase's name-box field and language) apply
  // over the common layout.
  DescribeEditionControls();
}

void TOnlineLoginFrm::Constructed() {
  TTemplateFrm::Constructed();
  // The cap of kSecretLength (8) matches CheckSecurePassword's minimum, so a non-empty value
  // passes only as exactly 8 digits.
  LgnPwdEd->SetMaxLength(kSecretLength);
  IccPwdEd->SetMaxLength(kSecretLength);
}

void TOnlineLoginFrm::ReleaseChannel() {
  // The guard lets AfterShow and the destructor both call ReleaseChannel; a second call finds
  // prepared_ false and does nothing.
  if (!prepared_) return;
  prepared_ = false;
  // A refused login may have left its session online (the steps failed after the login
  // transaction): that session is logged out with the channel.
  loginsteps::ReleaseFailedLogin();
}

void TOnlineLoginFrm::AfterShow() {
  ShowStatusMessage(MessageOf("BAS0034"));
  ReleaseChannel();
  SysInfo& sys = SessionSysInfo();
  loginsteps::StepMap steps{{"APPNAM", sys.BaseInfo.GetAppNam()}};
  STLUtil::StringList names;
  std::string failure;
  const bool ready = loginsteps::PrepareConnection(names, failure, steps);
  StatusBar->SetSimpleText("");
  STLUtil::StringMap registry;
  // The registry is read before the result is checked, but its values are used only after a
  // successful preparation.
  ReadAppRegistry("User", registry);
  if (!ready) {
    ResultMessage = failure;
    ShowErrorBox(ResultMessage, "");
    return;
  }
  // prepared_ is set only here, so a failed preparation leaves nothing for ReleaseChannel to
  // release.
  prepared_ = true;

  vcl::TStrings* items = LgnNamCbx->Items();
  items->Clear();
  for (const std::string& name : names) items->Add(name);
  const std::string remembered = RegValueText(registry, "LoginName");
  if (items->Count() > 0) {
    // IndexOf gives -1 for a remembered name that is not in the list, and the next line falls back
    // to the first item. For example, names {A, B} with C remembered end up selecting A.
    LgnNamCbx->SetItemIndex(items->IndexOf(remembered));
    if (LgnNamCbx->ItemIndex() < 0) LgnNamCbx->SetItemIndex(0);
    if (LgnPwdEd->CanFocus()) LgnPwdEd->SetFocus();
  } else if (!sys.UserInfo.GetCertLogin() && RegValueText(registry, "CertLogin") == "N") {
    LgnNamCbx->SetText(remembered);
    if (LgnPwdEd->CanFocus()) LgnPwdEd->SetFocus();
  }
  // Prepared runs last, so QVBase records the server only after the names and the view are set.
  SetLoginTypeView(sys.UserInfo.GetCertLogin());
  Prepared();
}

void TOnlineLoginFrm::SetLoginTypeView(bool cardMode) {
  // The flag is written before the controls change, and LoginBtnClick reads this flag to decide
  // whether the PIN is required.
  SessionSysInfo().UserInfo.SetCertLogin(cardMode);
  LgnTyp->SetCaption(loginsteps::StepText(cardMode ? "BAS0073" : "BAS0072"));
  IccPwdLb->SetVisible(cardMode);
  IccPwdEd->SetVisible(cardMode);
  PlaceForView(cardMode);
}

void TOnlineLoginFrm::LgnTypClick(vcl::TObject* /*Sender*/) {
  // SetLoginTypeView gives BAS0072's text to the password-only view, so a click on that caption
  // switches to the card view, and any other caption switches to password-only.
  SetLoginTypeView(LgnTyp->Caption() == loginsteps::StepText("BAS0072"));
}

bool TOnlineLoginFrm::CheckSecurePassword(TQVShieldpad* field, vcl::TWinControl* cancelButton, int minLength) {
  const std::string text = TrimmedValue(field);
  // An empty value passes here; LoginBtnClick refuses an empty password or PIN with its own
  // messages.
  if (text.empty()) return true;
  const vcl::TCustomForm* form = vcl::GetParentForm(field);
  // Moving to the cancel button is let through so the user can quit with a bad value. The exit
  // handlers pass nullptr, so they never take this path.
  if (cancelButton != nullptr && form != nullptr && form->ActiveControl() == cancelButton) return true;
  // For example, "1234567" fails on length, "1234567a" fails IsAllDigit and "12345678" passes.
  if (text.size() >= static_cast<size_t>(minLength) && IsAllDigit(text)) return true;
  ShowErrorBox(MessageOf("QVMF006", std::to_string(minLength)), "");
  // A hidden field (the PIN in the password-only view) keeps the focus where it is.
  if (field->CanFocus()) field->SetFocus();
  return false;
}

void TOnlineLoginFrm::LgnPwdEdExit(vcl::TObject* /*Sender*/) {
  // InputValid keeps the result of the last exit check, and LoginBtnClick passes it to
  // CheckEditControls.
  InputValid = CheckSecurePassword(LgnPwdEd, nullptr, kSecretLength);
}

void TOnlineLoginFrm::IccPwdEdExit(vcl::TObject* /*Sender*/) {
  InputValid = CheckSecurePassword(IccPwdEd, nullptr, kSecretLength);
}

void TOnlineLoginFrm::TrimChars(std::string& text, const std::string& chars) {
  // Example with chars " ": "  ab " gives last 3 and first 2, so substr(2, 2) is "ab". A text made
  // only of blanks gives npos and becomes empty. When last is found, first is found too.
  if (text.empty()) return;
  const size_t last = text.find_last_not_of(chars);
  if (last == std::string::npos) {
    text.clear();
    return;
  }
  const size_t first = text.find_first_not_of(chars);
  text = text.substr(first, last - first + 1);
}

void TOnlineLoginFrm::LoginBtnClick(vcl::TObject* Sender) {
  // The edition's check runs first, then the control check, and only then the field checks below.
  if (!MayLogIn()) return;
  if (!CheckEditControls(InputValid, this, Sender)) return;

  // One pass per character: a tab outside blanks survives the blank pass.
  std::string name = LgnNamCbx->Text();
  for (const char* chars : {" ", "\t", "\n", "\r"}) TrimChars(name, chars);
  // ICCPWD is added only in the card view, so a password-only login passes the steps no PIN.
  loginsteps::StepMap steps{{"LGNNAM", name}, {"LGNPWD", TrimmedValue(LgnPwdEd)}};
  // Each refusal returns with the dialog open; the refusal's own result is discarded.
  if (name.empty()) return (void)inputcheck::Refuse("BAS0010", LgnNamCbx);
  if (steps["LGNPWD"].empty()) return (void)inputcheck::Refuse("BAS0011", LgnPwdEd);
  TUserInfo& user = SessionSysInfo().UserInfo;
  if (user.GetCertLogin()) {
    steps["ICCPWD"] = TrimmedValue(IccPwdEd);
    if (steps["ICCPWD"].empty()) return (void)inputcheck::Refuse("BAS0070", IccPwdEd);
  }
  // An online login ends an offline session.
  if (user.GetStatus() == userstatus::kOffline) user.SetStatus(userstatus::kNone);

  ShowStatusMessage(MessageOf("BAS0071"));
  try {
    // A nonzero result only clears the status line and keeps the dialog open for another try.
    if (loginsteps::Login(steps, this) != 0) {
      StatusBar->SetSimpleText("");
      return;
    }
  } catch (const DisplayTextException& e) {
    // Already in the display code page: the error box would map it a second time.
    ShowMessageBox(e.message, "", platform::MB_ICONERROR);
    StatusBar->SetSimpleText("");
    return;
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
    StatusBar->SetSimpleText("");
    return;
  }
  RecordLogin(steps);
  // Clearing prepared_ keeps the destructor's ReleaseChannel from closing the session that now
  // owns the channel.
  prepared_ = false;  // the channel is the session's now
  // An empty ResultMessage tells the launcher that the login succeeded.
  ResultMessage.clear();
  SetModalResult(vcl::mrOk);
}

void TOnlineLoginFrm::FormKeyDown(vcl::TObject* /*Sender*/, vcl::WORD& Key, vcl::TShiftState /*Shift*/) {
  if (Key != vcl::VK_RETURN) return;
  // The focus is read before the click, because the click may move it (a refusal focuses the bad
  // field).
  const bool onLoginButton = ActiveControl() == static_cast<vcl::TControl*>(LoginBtn);
  LoginBtnClick(nullptr);
  // A focused button takes Enter as its click: the login button would log in a second time,
  // the exit button would cancel a login that has just closed the dialog.
  if (onLoginButton || ModalResult() == vcl::mrOk) Key = 0;
}

// prepared_ is left as it is, so the destructor releases the prepared channel.
void TOnlineLoginFrm::ExitBtnClick(vcl::TObject* /*Sender*/) { SetModalResult(vcl::mrCancel); }

std::string GetOnlineLoginMessage(const TOnlineLoginFrm& form) { return form.ResultMessage; }

// The getter is handed to the launcher so it can read ResultMessage after the modal loop ends.
int ShowOnlineLoginDialog(std::string& err) { return launchers::ShowLoginDialog(err, GetOnlineLoginMessage); }
