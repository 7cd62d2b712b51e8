/*
 * Builds the online password-change form and sends the change. ReadDescription lays out three
 * password edits capped at kPasswordLength, with OK and Cancel buttons. OkBtnClick validates the
 * inputs through inputcheck::CheckSecretChange and sends the stored AccountName with the old and
 * new passwords as one password-change request through the session's communication object. Only
 * after that does it store the new password in the session. ShowOnlinePwdModify creates the form
 * owned by the application, runs it through launchers::ShowModal and deletes it when its
 * unique_ptr goes out of scope.
 */
#include "dialogs/onlinepwdmodify.h"

#include <memory>
#include <utility>

#include "bridges/qvcom.h"
#include "bridges/transactions.h"
#include "core/iniplus.h"
#include "dialogs/inputcheck.h"
#include "dialogs/launchers.h"
#include "dialogs/layout.h"
#include "edition/exception.h"
#include "session/loginrecords.h"
#include "session/sessionobjects.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

TOnlinePwdModifyFrm* OnlinePwdModifyFrm = nullptr;

namespace {

constexpr int kPasswordLength = 8;

}  // namespace

TOnlinePwdModifyFrm::TOnlinePwdModifyFrm(vcl::TComponent* Owner, std::string loginName)
    : TTemplateFrm(Owner), AccountName(std::move(loginName)) {}

TOnlinePwdModifyFrm::~TOnlinePwdModifyFrm() = default;

void TOnlinePwdModifyFrm::ReadDescription() {
  TTemplateFrm::ReadDescription();
  SetName("OnlinePwdModifyFrm");
  SetCaption(platform::GbkText(" 修改联机登录密码 "));
  SetClientWidth(275);
  SetClientHeight(187);
  SetHelpContext(12020500);
  SetOldCreateOrder(true);

  Image1 = layout::Place<layout::TImage>(this, this, "Image1", 22, 11, 18, 18);
  Image1->SetTransparent(true);
  Label1 = layout::Label(this, this, "Label1", "在此修改联机登录密码", 46, 16);
  Bevel1 = layout::Place<layout::TBevel>(this, this, "Bevel1", 15, 33, 170, 2);

  oldPwdLb = layout::FixedLabel(this, this, "oldPwdLb", "旧密码:", 27, 51, 105, 12);
  PwdEd = layout::PasswordEdit(this, this, "PwdEd", 133, 48, 120, kPasswordLength, 12020501, 0);
  PwdEd->OnExit = vcl::Handler(this, &TOnlinePwdModifyFrm::PwdEdExit);
  oldPwdLb->SetFocusControl(PwdEd);
  newPwdLb = layout::FixedLabel(this, this, "newPwdLb", "新密码:", 27, 76, 105, 12);
  NewPwdEd = layout::PasswordEdit(this, this, "NewPwdEd", 133, 73, 120, kPasswordLength, 12020502, 1);
  newPwdLb->SetFocusControl(NewPwdEd);
  confNewPwdLb = layout::FixedLabel(this, this, "confNewPwdLb", "确认新密码:", 27, 101, 105, 12);
  ConfNewPwdEd = layout::PasswordEdit(this, this, "ConfNewPwdEd", 133, 98, 120, kPasswordLength, 12020503, 2);
  confNewPwdLb->SetFocusControl(ConfNewPwdEd);

  OkBtn = layout::Button(this, this, "OkBtn", "确定[&O]", 80, 137, 86, 22, 3);
  OkBtn->SetDefault(true);
  // OK is the default button, so Enter in any edit clicks it; with tab stops off on both buttons,
  // Tab cycles through the three edits only.
  OkBtn->SetTabStop(false);
  OkBtn->SetNumGlyphs(2);
  OkBtn->OnClick = vcl::Handler(this, &TOnlinePwdModifyFrm::OkBtnClick);
  CancelBtn = layout::Button(this, this, "CancelBtn", "取消[&C]", 176, 137, 86, 22, 4);
  CancelBtn->SetKind(vcl::bkCancel);
  CancelBtn->SetTabStop(false);
  // The focus starts on the old password, whose exit check runs when the user leaves it.
  SetActiveControl(PwdEd);
}

void TOnlinePwdModifyFrm::PwdEdExit(vcl::TObject* /*Sender*/) {
  // CancelBtn is passed so that leaving toward Cancel is not held up by an invalid old password.
  CheckNumericPasswordOnExit(PwdEd, CancelBtn, kPasswordLength, false);
}

void TOnlinePwdModifyFrm::OkBtnClick(vcl::TObject* /*Sender*/) {
  if (!inputcheck::CheckSecretChange(
          {PwdEd, "BAS0074", NewPwdEd, "BAS0075", ConfNewPwdEd, "BAS0076", "BAS0077"}, kPasswordLength)) {
    return;
  }
  // The trimmed values are read again after validation, so the request carries the same text that
  // was checked.
  const std::string old = inputcheck::Trimmed(PwdEd);
  const std::string password = inputcheck::Trimmed(NewPwdEd);
  try {
    ShowStatusMessage(MessageOf("BAS0078"));
    TIniPlus request, reply;
    request.PutField(transactions::kPasswordChange.request, "LGNNAM", AccountName, 0);
    request.PutField(transactions::kPasswordChange.request, "LGNPWD", old, 0);
    request.PutField(transactions::kPasswordChange.request, "NEWPWD", password, 0);
    // The fields are checked before Comm, so a field this check refuses throws before anything is
    // sent.
    loginsteps::CheckLoginFields(request[transactions::kPasswordChange.request][0],
                                 transactions::kPasswordChange.context);
    SessionCom().Comm(transactions::kPasswordChange.kind, transactions::kPasswordChange.code, request, reply);
    // This line runs only after Comm returns; a throw from Comm or from the check skips it and
    // leaves the session unchanged.
    SetSessionOnlinePwd(password);
    ShowInfoBox(MessageOf("BAS0079"), "");
    SetModalResult(vcl::mrOk);
  } catch (const TException& e) {
    ShowErrorBox(e.message, "");
  }
  // Reached after both success and failure, because the catch does not return.
  StatusBar->SetSimpleText("");
}

int ShowOnlinePwdModify(const std::string& loginName, std::string& err) {
  const std::unique_ptr<TOnlinePwdModifyFrm> form(
      vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, loginName));
  // The unique_ptr deletes the form after ShowModal returns, and also when ShowModal throws.
  return launchers::ShowModal(*form, err);
}
