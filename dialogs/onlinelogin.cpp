#include "dialogs/onlinelogin.h"

#include <memory>

#include "bridges/globals.h"
#include "components/qvcomboboxex.h"
#include "components/qvimage.h"
#include "components/qvlabel.h"
#include "components/qvshieldpad.h"
#include "components/qvspeedbutton.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/logindialog.h"
#include "dialogs/layout.h"
#include "dialogs/modifyloginname.h"
#include "edition/exception.h"
#include "session/commroute.h"
#include "session/dialoglaunchers.h"
#include "session/loginsequence.h"
#include "sysinfo/appregistry.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"
#include "sysinfo/sysinfo.h"
#include "util/strutil.h"
#include "util/validators.h"
#include "vcl/application.h"

TOnlineLoginFrm* OnlineLoginFrm = nullptr;

namespace {

constexpr int kSecretLength = 8;
constexpr int kEnter = 13;
constexpr int32_t kOnline = 1;
constexpr int32_t kOffline = 2;
constexpr int kButtonsTop[] = {100, 124};  // password-only, card
constexpr int kFormHeight[] = {180, 210};

TQVSpeedButton* PlaceButton(TOnlineLoginFrm* form, const char* name, const char* caption, const char* hint, int left,
                            int width, int tabOrder) {
  auto* button = layout::FlatButton(form, form, name, caption, hint, left, 114, width, 22);
  button->SetTabOrder(tabOrder);
  return button;
}

TQVShieldpad* PlaceSecureField(TOnlineLoginFrm* form, const char* name, int top, int tabOrder) {
  auto* field = layout::Place<TQVShieldpad>(form, form, name, 110, top, 154, 20);
  field->SetTabOrder(tabOrder);
  return field;
}

// A secure field's value as the checks and the login take it: every byte up to 32 gone at both
// ends.
std::string TrimmedValue(const TQVShieldpad* field) { return StrUtil::Trim(field->Value()); }

}  // namespace

TOnlineLoginFrm::TOnlineLoginFrm(vcl::TComponent* Owner) : TTemplateFrm(Owner), ResultMessage("BAS0069") {}

TOnlineLoginFrm::~TOnlineLoginFrm() { ReleaseChannel(); }

void TOnlineLoginFrm::ReadDescription() {
  TTemplateFrm::ReadDescription();
  SetName("OnlineLoginFrm");
  SetCaption(layout::Design("联机登录"));
  SetClientWidth(309);
  SetClientHeight(169);
  SetHelpContext(11010000);
  SetOldCreateOrder(true);
  OnKeyDown = vcl::Handler(this, &TOnlineLoginFrm::FormKeyDown);

  LgnTyp = layout::FixedLabel(this, this, "LgnTyp", "切换到：非证书卡登录", 104, 9, 200, 12);
  LgnTyp->SetCursor(vcl::crHandPoint);
  LgnTyp->SetTransparent(true);
  LgnTyp->SetTag(1);
  LgnTyp->SetHint(layout::Design("切换系统登录模式"));
  LgnTyp->OnClick = vcl::Handler(this, &TOnlineLoginFrm::LgnTypClick);
  FingerImg = layout::Place<TQVImage>(this, this, "FingerImg", 80, 8, 18, 18);
  FingerImg->SetTransparent(true);
  LgnNamLb = layout::Label(this, this, "LgnNamLb", "用户名:", 19, 36);
  LgnPwdLb = layout::Label(this, this, "LgnPwdLb", "登录密码:", 19, 61);
  IccPwdLb = layout::Label(this, this, "IccPwdLb", "卡密码:", 19, 86);

  LgnNamCbx = layout::Place<TQVComboBoxEx>(this, this, "LgnNamCbx", 110, 32, 154);
  LgnNamCbx->SetStyle(vcl::csExDropDown);
  LgnNamCbx->SetMaxLength(20);
  LgnNamCbx->SetDataField("LGNNAM");
  LgnNamCbx->SetLanguage(ltAnsi);
  LgnNamCbx->SetCheckWhenExit(false);
  LgnNamCbx->SetHelpContext(11010001);
  LgnNamCbx->SetTabOrder(0);
  LgnPwdEd = PlaceSecureField(this, "LgnPwdEd", 59, 2);
  LgnPwdEd->OnExit = vcl::Handler(this, &TOnlineLoginFrm::LgnPwdEdExit);
  IccPwdEd = PlaceSecureField(this, "IccPwdEd", 83, 3);
  IccPwdEd->OnExit = vcl::Handler(this, &TOnlineLoginFrm::IccPwdEdExit);

  LoginBtn = PlaceButton(this, "LoginBtn", "登录[&L]", "联机登录进入系统", 20, 65, 4);
  LoginBtn->OnClick = vcl::Handler(this, &TOnlineLoginFrm::LoginBtnClick);
  btnCommConfig = PlaceButton(this, "btnCommConfig", "通讯设置[&C]", nullptr, 110, 96, 6);
  btnCommConfig->OnClick = vcl::Handler(this, &TOnlineLoginFrm::btnCommConfigClick);
  ExitBtn = PlaceButton(this, "ExitBtn", "退出[&X]", "退出登录，返回主界面", 223, 65, 5);
  ExitBtn->OnClick = vcl::Handler(this, &TOnlineLoginFrm::ExitBtnClick);
}

void TOnlineLoginFrm::Constructed() {
  TTemplateFrm::Constructed();
  LgnPwdEd->SetMaxLength(kSecretLength);
  IccPwdEd->SetMaxLength(kSecretLength);
}

void TOnlineLoginFrm::ReleaseChannel() {
  if (!prepared_) return;
  prepared_ = false;
  // A refused login may have left its session online (the steps failed after the login
  // transaction): that session is logged out with the channel.
  loginsteps::ReleaseFailedLogin();
}

void TOnlineLoginFrm::AfterShow() {
  ShowStatusMessage("BAS0034");
  ReleaseChannel();
  SysInfo& sys = globals::Required(g_SysInfo);
  loginsteps::StepMap steps{{"APPNAM", sys.BaseInfo.GetAppNam()}};
  STLUtil::StringList names;
  std::string failure;
  const bool ready = loginsteps::PrepareConnection(names, failure, steps);
  StatusBar->SetSimpleText("");
  STLUtil::StringMap registry;
  ReadAppRegistry("User", registry);
  if (!ready) {
    ResultMessage = failure;
    ShowErrorBox(ResultMessage, "");
    return;
  }
  prepared_ = true;

  LgnNamCbx->Init(names);
  const std::string remembered = registry["LoginName"];
  if (LgnNamCbx->Items()->Count() > 0) {
    LgnNamCbx->SetItemIndex(LgnNamCbx->Items()->IndexOf(remembered));
    if (LgnNamCbx->ItemIndex() < 0) LgnNamCbx->SetItemIndex(0);
    if (LgnPwdEd->CanFocus()) LgnPwdEd->SetFocus();
  } else if (!sys.UserInfo.GetCertLogin() && registry["CertLogin"] == "N") {
    LgnNamCbx->SetAnsiString(remembered);
    if (LgnPwdEd->CanFocus()) LgnPwdEd->SetFocus();
  }
  SetLoginTypeView(sys.UserInfo.GetCertLogin());
  PreparedServer = GetSetting("connect", "selected");
}

void TOnlineLoginFrm::SetLoginTypeView(bool cardMode) {
  globals::Required(g_SysInfo).UserInfo.SetCertLogin(cardMode);
  LgnTyp->SetCaption(GetMessageText(cardMode ? "BAS0073" : "BAS0072", true));
  IccPwdLb->SetVisible(cardMode);
  IccPwdEd->SetVisible(cardMode);
  for (vcl::TControl* button : {static_cast<vcl::TControl*>(LoginBtn), static_cast<vcl::TControl*>(ExitBtn),
                                static_cast<vcl::TControl*>(btnCommConfig)}) {
    button->SetTop(kButtonsTop[cardMode]);
  }
  SetHeight(kFormHeight[cardMode]);
}

void TOnlineLoginFrm::LgnTypClick(vcl::TObject* /*Sender*/) {
  SetLoginTypeView(LgnTyp->Caption() == GetMessageText("BAS0072", true));
}

bool TOnlineLoginFrm::CheckSecurePassword(TQVShieldpad* field, vcl::TWinControl* cancelButton, int minLength) {
  const std::string text = TrimmedValue(field);
  if (text.empty()) return true;
  const vcl::TCustomForm* form = vcl::GetParentForm(field);
  if (cancelButton != nullptr && form != nullptr && form->ActiveControl() == cancelButton) return true;
  if (text.size() >= static_cast<size_t>(minLength) && IsAllDigit(text)) return true;
  ShowErrorBox(MessageOf("QVMF006", std::to_string(minLength)), "");
  // A hidden field (the PIN in the password-only view) keeps the focus where it is.
  if (field->CanFocus()) field->SetFocus();
  return false;
}

void TOnlineLoginFrm::LgnPwdEdExit(vcl::TObject* /*Sender*/) {
  InputValid = CheckSecurePassword(LgnPwdEd, nullptr, kSecretLength);
}

void TOnlineLoginFrm::IccPwdEdExit(vcl::TObject* /*Sender*/) {
  InputValid = CheckSecurePassword(IccPwdEd, nullptr, kSecretLength);
}

std::string TOnlineLoginFrm::TrimChars(const std::string& text, const std::string& chars) {
  if (text.empty()) return text;
  const size_t last = text.find_last_not_of(chars);
  if (last == std::string::npos) return std::string();
  const size_t first = text.find_first_not_of(chars);
  return text.substr(first, last - first + 1);
}

void TOnlineLoginFrm::LoginBtnClick(vcl::TObject* Sender) {
  if (!CheckSecurePassword(LgnPwdEd, ExitBtn, kSecretLength)) return;
  if (!CheckSecurePassword(IccPwdEd, ExitBtn, kSecretLength)) return;
  TUserInfo& user = globals::Required(g_SysInfo).UserInfo;
  // An offline session does not stop the click: the login ends it below.
  if (user.GetStatus() == kOnline) return;
  if (!CheckEditControls(InputValid, this, Sender)) return;

  // One pass per character: a tab outside blanks survives the blank pass.
  std::string name = LgnNamCbx->Text();
  for (const char* chars : {" ", "\t", "\n", "\r"}) name = TrimChars(name, chars);
  loginsteps::StepMap steps{{"LGNNAM", name}, {"LGNPWD", TrimmedValue(LgnPwdEd)}};
  if (name.empty()) {
    ShowErrorBox("BAS0010", "");
    if (LgnNamCbx->CanFocus()) LgnNamCbx->SetFocus();
    return;
  }
  if (steps["LGNPWD"].empty()) {
    ShowErrorBox("BAS0011", "");
    if (LgnPwdEd->CanFocus()) LgnPwdEd->SetFocus();
    return;
  }
  if (user.GetCertLogin()) {
    steps["ICCPWD"] = TrimmedValue(IccPwdEd);
    if (steps["ICCPWD"].empty()) {
      ShowErrorBox("BAS0070", "");
      if (IccPwdEd->CanFocus()) IccPwdEd->SetFocus();
      return;
    }
  }
  if (user.GetStatus() == kOffline) user.SetStatus(0);

  ShowStatusMessage("BAS0071");
  try {
    if (loginsteps::Login(steps, this) != 0) {
      StatusBar->SetSimpleText("");
      return;
    }
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
    StatusBar->SetSimpleText("");
    return;
  }

  bool renamed = false;
  if (user.GetUserNo() == user.GetLoginName()) {
    std::string err;
    const int changed = ShowModifyLoginName(user.GetLoginName(), err, nullptr);
    if (changed != dialoglaunchers::kCompleted && changed != dialoglaunchers::kCancelled) throw TException(err);
    renamed = changed == dialoglaunchers::kCompleted;
  }
  if (!renamed) user.SetLoginName(steps["LGNNAM"]);
  user.SetOnlinePwd(steps["LGNPWD"]);
  user.SetIccPwd(steps["ICCPWD"]);
  user.SetStatus(kOnline);
  prepared_ = false;  // the channel is the session's now
  ResultMessage.clear();
  SetModalResult(vcl::mrOk);
}

void TOnlineLoginFrm::FormKeyDown(vcl::TObject* /*Sender*/, vcl::WORD& Key, vcl::TShiftState /*Shift*/) {
  if (Key == kEnter) LoginBtnClick(nullptr);
}

void TOnlineLoginFrm::ExitBtnClick(vcl::TObject* /*Sender*/) { SetModalResult(vcl::mrCancel); }

void TOnlineLoginFrm::btnCommConfigClick(vcl::TObject* /*Sender*/) {
  try {
    {
      const std::unique_ptr<TComParmCfgFrm> settings(vcl::Create<TComParmCfgFrm>(vcl::Application, true));
      settings->ShowModal();
    }
    if (std::string(GetSetting("connect", "selected")) != PreparedServer) AfterShow();
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  } catch (...) {
    ShowErrorBox("Exception!", "");
  }
}

int ShowOnlineLoginDialog(std::string& err) { return logindialog::Show<TOnlineLoginFrm>(err); }
