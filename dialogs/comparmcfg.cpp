/*
 * Builds the communication settings dialog in code, fills it from the stored proxy value, keeps
 * the proxy controls' enabled states consistent and writes the user's choice back. ReadDescription
 * places every control, offset vertically by the shift that the edition's DescribeServers returns.
 * Constructed then runs ApplyFlag, ShowServers and ShowProxy, in that order. The click handlers
 * form a chain: the automatic button disables the proxy box, the proxy box gates address, port and
 * authentication, and authentication gates user name and password. OkBtnClick turns the controls
 * into one proxyvalue string and writes it to the registry before the server choice is stored.
 */
#include "dialogs/comparmcfg.h"

#include <memory>
#include <string>

#include "bridges/qvcrypt.h"
#include "dialogs/launchers.h"
#include "dialogs/layout.h"
#include "dialogs/proxyvalue.h"
#include "edition/exception.h"
#include "session/sessionobjects.h"
#include "sysinfo/appregistry.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "util/registryutil.h"
#include "util/validators.h"
#include "vcl/application.h"
#include "vcl/sysutils.h"

namespace {

using layout::Place;

constexpr char kCommKey[] = "Comm";
constexpr char kProxyValue[] = "Proxy";
constexpr char kUnexpectedFailure[] = "Exception!";

// The stored proxy value: "Proxy" of the sub-key "Comm"; empty when it or the key is missing.
std::string StoredProxy() {
  STLUtil::StringMap values;
  ReadAppRegistry(kCommKey, values);
  return RegValueText(values, kProxyValue);
}

// OkBtnClick stores the password through EncodeRC4Base64; this reverses that so PlainSetting can
// rebuild the plain setting.
std::string DecodePassword(const std::string& text) { return SessionCrypt().DecodeRC4Base64(text); }

// The proxy's edits start disabled.
layout::TEdit* PlaceEdit(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int left,
                         int top, int width, int maxLength, int helpContext, int tabOrder) {
  auto* edit = layout::Edit(owner, parent, name, left, top, width, maxLength, helpContext, tabOrder);
  // The edits are enabled only through ProxyChkClick and VerifyChkClick, so a fresh form in
  // automatic mode offers nothing to type into.
  edit->SetEnabled(false);
  return edit;
}

}  // namespace

namespace comparmcfg {

// ShowProxy and RefreshHostList both read the proxy through this function, so the dialog and the
// list request see the same decoded setting.
std::string StoredSetting() { return proxyvalue::PlainSetting(StoredProxy(), DecodePassword); }

}  // namespace comparmcfg

TComParmCfgFrm::~TComParmCfgFrm() = default;

void TComParmCfgFrm::ReadDescription() {
  TBaseTemplateFrm::ReadDescription();
  SetName("ComParmCfgFrm");
  SetCaption(platform::GbkText("通讯参数设置"));
  SetHelpContext(11020100);
  SetOldCreateOrder(true);
  // The shift is 0 in QVBase and -35 in QVBaseV1, added to the tops of the group and the buttons:
  // the group sits at 47 in QVBase and at 47 - 35 = 12 in QVBaseV1.
  const int shift = DescribeServers();

  ProxyGrp = Place<layout::TGroupBox>(this, this, "ProxyGrp", 11, 47 + shift, 404, 185);
  ProxyGrp->SetCaption(platform::GbkText(" 代理服务器参数 "));
  ProxyGrp->SetTabOrder(1);

  AutoRbtn = layout::Box<layout::TRadioButton>(this, ProxyGrp, "AutoRbtn", "系统自动检测（推荐）", 17, 27,
                                               209, 11020101, 0);
  // Automatic is the starting state; if ShowProxy never runs, the dialog opens in automatic mode
  // with every proxy control disabled.
  AutoRbtn->SetChecked(true);
  AutoRbtn->OnClick = vcl::Handler(this, &TComParmCfgFrm::AutoRbtnClick);
  ManualRbtn = layout::Box<layout::TRadioButton>(this, ProxyGrp, "ManualRbtn", "用户手工配置", 230, 27, 162,
                                                 11020102, 1);
  ManualRbtn->OnClick = vcl::Handler(this, &TComParmCfgFrm::ManualRbtnClick);
  Bevel1 = Place<layout::TBevel>(this, ProxyGrp, "Bevel1", 2, 52, 399, 2);

  ProxyChk =
      layout::Box<layout::TCheckBox>(this, ProxyGrp, "ProxyChk", "使用代理服务器", 17, 62, 107, 11020103, 2);
  ProxyChk->SetEnabled(false);
  ProxyChk->OnClick = vcl::Handler(this, &TComParmCfgFrm::ProxyChkClick);
  Label3 = layout::Label(this, ProxyGrp, "Label3", "地址:", 38, 90);
  ProxyAddrEd = PlaceEdit(this, ProxyGrp, "ProxyAddrEd", 85, 87, 175, 30, 11020104, 3);
  ProxyAddrEd->OnExit = vcl::Handler(this, &TComParmCfgFrm::ProxyAddrEdExit);
  Label3->SetFocusControl(ProxyAddrEd);
  Label4 = layout::FixedLabel(this, ProxyGrp, "Label4", "端口:", 289, 90, 37, 12);
  ProxyPortEd = PlaceEdit(this, ProxyGrp, "ProxyPortEd", 327, 86, 65, 5, 11020105, 4);
  ProxyPortEd->OnExit = vcl::Handler(this, &TComParmCfgFrm::ProxyPortEdExit);
  Label4->SetFocusControl(ProxyPortEd);

  VerifyChk = layout::Box<layout::TCheckBox>(this, ProxyGrp, "VerifyChk", "代理服务器需要身份认证", 17, 126,
                                             216, 11020106, 5);
  VerifyChk->SetEnabled(false);
  VerifyChk->OnClick = vcl::Handler(this, &TComParmCfgFrm::VerifyChkClick);
  UserNameLb = layout::Label(this, ProxyGrp, "UserNameLb", "用户名:", 38, 154);
  UserNameEd = PlaceEdit(this, ProxyGrp, "UserNameEd", 85, 150, 120, 30, 11020107, 6);
  // The user name and password edits reuse the address check, so leaving either one tests the
  // address text, not their own.
  UserNameEd->OnExit = vcl::Handler(this, &TComParmCfgFrm::ProxyAddrEdExit);
  UserNameLb->SetFocusControl(UserNameEd);
  PasswdLb = layout::FixedLabel(this, ProxyGrp, "PasswdLb", "密码:", 243, 155, 52, 12);
  PasswdEd = PlaceEdit(this, ProxyGrp, "PasswdEd", 296, 150, 97, 30, 11020108, 7);
  PasswdEd->SetPasswordChar('*');
  PasswdEd->OnExit = vcl::Handler(this, &TComParmCfgFrm::ProxyAddrEdExit);
  PasswdLb->SetFocusControl(PasswdEd);

  // OK carries no modal result: its handler closes the dialog once everything is stored.
  OkBtn = layout::Button(this, this, "OkBtn", "确定[&O]", 185, 243 + shift, 68, 22, 2);
  OkBtn->SetDefault(true);
  OkBtn->SetNumGlyphs(2);
  OkBtn->OnClick = vcl::Handler(this, &TComParmCfgFrm::OkBtnClick);
  CancelBtn = layout::Button(this, this, "CancelBtn", "取消[&C]", 263, 243 + shift, 68, 22, 3);
  // The cancel kind closes the dialog with mrCancel without any handler, so nothing is stored.
  CancelBtn->SetKind(vcl::bkCancel);
  HelpBtn = layout::Button(this, this, "HelpBtn", "帮助[&H]", 344, 243 + shift, 68, 22, 4);
  HelpBtn->SetNumGlyphs(2);
#if !QV_EDITION_V1
  // QVBaseV1 does not declare HelpBtnClick, so its Help button gets no handler.
  HelpBtn->OnClick = vcl::Handler(this, &TComParmCfgFrm::HelpBtnClick);
#endif
}

void TComParmCfgFrm::Constructed() {
  TBaseTemplateFrm::Constructed();
  // ApplyFlag runs after ReadDescription has placed the buttons, since QVBaseV1's version reads
  // their Left positions; it runs outside the try, so its exceptions are not turned into error
  // boxes here.
  ApplyFlag();
  try {
    // ShowServers goes first; if its list request throws, ShowProxy is skipped and the proxy
    // controls keep their designed states.
    ShowServers();
    ShowProxy();
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  } catch (...) {
    ShowErrorBox(kUnexpectedFailure, "");
  }
}

// The order matters because each SetChecked runs a click rule. Checking the manual button enables
// the proxy box, checking the proxy box enables address, port and authentication, and only then
// are the texts filled in. An automatic value, or a manual one without a proxy, returns early and
// leaves the later controls empty.
void TComParmCfgFrm::ShowProxy() {
  const proxyvalue::Fields fields = proxyvalue::Display(comparmcfg::StoredSetting());
  AutoRbtn->SetChecked(fields.automatic);
  ManualRbtn->SetChecked(!fields.automatic);
  if (fields.automatic) return;
  ProxyChk->SetChecked(fields.useProxy);
  if (!fields.useProxy) return;
  ProxyAddrEd->SetText(fields.address);
  ProxyPortEd->SetText(fields.port);
  UserNameEd->SetText(fields.userName);
  PasswdEd->SetText(fields.password);
  VerifyChk->SetChecked(fields.authenticate);
}

void TComParmCfgFrm::AutoRbtnClick(vcl::TObject* /*Sender*/) {
  // The guard skips the call made when the button is unchecked. Unchecking the proxy box runs its
  // rule, which empties the address and port and unchecks authentication, which in turn empties
  // the user name and password.
  if (!AutoRbtn->Checked()) return;
  ProxyChk->SetChecked(false);
  ProxyChk->SetEnabled(false);
}

void TComParmCfgFrm::ManualRbtnClick(vcl::TObject* /*Sender*/) {
  // Because AutoRbtnClick unchecked the proxy box, switching from automatic back to manual starts
  // with the proxy box unchecked and its edits empty.
  if (ManualRbtn->Checked()) ProxyChk->SetEnabled(true);
}

void TComParmCfgFrm::ProxyChkClick(vcl::TObject* /*Sender*/) {
  const bool useProxy = ProxyChk->Checked();
  ProxyAddrEd->SetEnabled(useProxy);
  ProxyPortEd->SetEnabled(useProxy);
  VerifyChk->SetEnabled(useProxy);
  // Unchecking discards the address and port for good; checking again does not bring them back.
  if (useProxy) return;
  ProxyAddrEd->SetText("");
  ProxyPortEd->SetText("");
  VerifyChk->SetChecked(false);
}

void TComParmCfgFrm::VerifyChkClick(vcl::TObject* /*Sender*/) {
  const bool authenticate = VerifyChk->Checked();
  UserNameEd->SetEnabled(authenticate);
  PasswdEd->SetEnabled(authenticate);
  if (authenticate) return;
  UserNameEd->SetText("");
  PasswdEd->SetText("");
}

void TComParmCfgFrm::ProxyAddrEdExit(vcl::TObject* /*Sender*/) {
  // '.' lies below every trail byte, so the search cannot land inside a character.
  const std::string address = vcl::Trim(ProxyAddrEd->Text());
  if (!address.empty() && address.find('.') == std::string::npos) ShowErrorBox(MessageOf("QVSM021"), "");
}

void TComParmCfgFrm::ProxyPortEdExit(vcl::TObject* /*Sender*/) {
  const std::string port = vcl::Trim(ProxyPortEd->Text());
  // The text is trimmed before the test, so "80 " passes as "80", while "8o" warns.
  if (!port.empty() && !IsAllDigit(port)) ShowErrorBox(MessageOf("QVSM022"), "");
}

void TComParmCfgFrm::OkBtnClick(vcl::TObject* /*Sender*/) {
  // kNone covers the remaining case: manual mode with the proxy box unchecked.
  std::string value = proxyvalue::kNone;
  if (AutoRbtn->Checked()) {
    value = proxyvalue::kAuto;
  } else if (ProxyChk->Checked()) {
    const std::string address = vcl::Trim(ProxyAddrEd->Text());
    const std::string port = vcl::Trim(ProxyPortEd->Text());
    if (address.empty()) {
      ShowErrorBox(MessageOf("QVSM017"), "");
      return;
    }
    if (port.empty()) {
      ShowErrorBox(MessageOf("QVSM018"), "");
      return;
    }
    const std::string password = vcl::Trim(PasswdEd->Text());
    // With authentication unchecked, its rule has emptied both edits, so an empty user name and
    // the encoding of an empty password are stored. The password is encoded before it reaches the
    // registry.
    value = proxyvalue::Manual(address, port, vcl::Trim(UserNameEd->Text()),
                               SessionCrypt().EncodeRC4Base64(password));
  }
  // The registry write comes first; when it fails, the handler returns before StoreServer, so the
  // server choice is not stored either and the dialog stays open.
  if (!WriteAppRegistry(kCommKey, {{kProxyValue, value}})) {
    ShowErrorBox(MessageOf("QVSM019"), "");
    return;
  }
  // The write has already succeeded here; the box only informs and blocks nothing.
  if (SessionSysInfo().UserInfo.GetStatus() == userstatus::kOnline) ShowInfoBox(MessageOf("QVSM020"), "");
  StoreServer();
  SetModalResult(vcl::mrOk);
}

int ShowComParmConfig(std::string& err) {
  // The application object is the owner and the flag is false; the unique_ptr deletes the form
  // when the function returns, whatever the modal result.
  const std::unique_ptr<TComParmCfgFrm> form(vcl::Create<TComParmCfgFrm>(vcl::Application, false));
  return launchers::ShowModal(*form, err);
}
