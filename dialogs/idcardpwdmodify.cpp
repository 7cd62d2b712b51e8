/*
 * Builds the dialog that changes the certificate card's PIN, checks the three entries and asks the
 * crypto library to apply the change on the card. ReadDescription lays out three password edits
 * capped at kCardPinLength and starts the focus in the old one. Leaving the old PIN runs an early
 * check, and OkBtnClick runs CheckSecretChange before calling pChangeCardPwd. ShowIDCardPwdModify
 * turns away sessions without a card before any form is created.
 */
#include "dialogs/idcardpwdmodify.h"

#include <memory>

#include "bridges/qvcrypt.h"
#include "bridges/resultbuffer.h"
#include "dialogs/inputcheck.h"
#include "dialogs/launchers.h"
#include "dialogs/layout.h"
#include "session/dialoglaunchers.h"
#include "session/sessionobjects.h"
#include "sysinfo/controlchecks.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/application.h"

TIDCardPwdModifyFrm::TIDCardPwdModifyFrm(vcl::TComponent* Owner) : TBaseTemplateFrm(Owner) {}

TIDCardPwdModifyFrm::~TIDCardPwdModifyFrm() = default;

void TIDCardPwdModifyFrm::ReadDescription() {
  TBaseTemplateFrm::ReadDescription();
  SetName("IDCardPwdModifyFrm");
  SetCaption(platform::GbkText("修改数字证书卡密码"));
  SetClientWidth(251);
  SetClientHeight(196);
  SetHelpContext(11030300);
  SetOldCreateOrder(true);

  BaseImg = layout::Place<layout::TImage>(this, this, "BaseImg", 19, 5, 18, 18);
  BaseLb = layout::Label(this, this, "BaseLb", "数字证书卡密码", 43, 11);
  BaseBev = layout::Place<layout::TBevel>(this, this, "BaseBev", 8, 29, 129, 2);
  oldPwdLb = layout::Label(this, this, "oldPwdLb", "旧密码:", 21, 45);
  newPwdLb = layout::Label(this, this, "newPwdLb", "新密码:", 21, 70);
  confNewPwdLb = layout::Label(this, this, "confNewPwdLb", "确认新密码:", 21, 95);
  oldPwdEd =
      layout::PasswordEdit(this, this, "oldPwdEd", 109, 40, 125, inputcheck::kCardPinLength, 11030301, 0);
  oldPwdEd->OnExit = vcl::Handler(this, &TIDCardPwdModifyFrm::oldPwdEdExit);
  newPwdEd =
      layout::PasswordEdit(this, this, "newPwdEd", 109, 65, 125, inputcheck::kCardPinLength, 11030302, 1);
  confNewPwdEd =
      layout::PasswordEdit(this, this, "confNewPwdEd", 109, 90, 125, inputcheck::kCardPinLength, 11030303, 2);
  NoteLb = layout::Label(this, this, "NoteLb", "提示：密码由8位数字组成", 19, 120);
  NoteLb->SetTag(1);

  OkBtn = layout::Button(this, this, "OkBtn", "确定[&O]", 96, 152, 68, 22, 3);
  OkBtn->SetDefault(true);
  OkBtn->SetNumGlyphs(2);
  OkBtn->OnClick = vcl::Handler(this, &TIDCardPwdModifyFrm::OkBtnClick);
  CancelBtn = layout::Button(this, this, "CancelBtn", "取消[&C]", 168, 152, 68, 22, 4);
  CancelBtn->SetKind(vcl::bkCancel);
  // The focus starts in the old PIN, the first entry that OK checks.
  SetActiveControl(oldPwdEd);
}

void TIDCardPwdModifyFrm::oldPwdEdExit(vcl::TObject* /*Sender*/) {
  // Passing CancelBtn lets the user leave towards Cancel without being held in the edit.
  CheckNumericPasswordOnExit(oldPwdEd, CancelBtn, inputcheck::kCardPinLength, false);
}

void TIDCardPwdModifyFrm::OkBtnClick(vcl::TObject* /*Sender*/) {
  if (!inputcheck::CheckSecretChange(
          {oldPwdEd, "BAS0055", newPwdEd, "BAS0056", confNewPwdEd, "BAS0057", "BAS0058"},
          inputcheck::kCardPinLength)) {
    return;
  }
  // The library receives the same trimmed texts that CheckSecretChange has just accepted.
  const std::string old = inputcheck::Trimmed(oldPwdEd);
  const std::string pin = inputcheck::Trimmed(newPwdEd);

  // The library's error text is not shown.
  outsidebuffers::QVCryptShortError err;
  // On refusal the dialog stays open with the entries intact, so the user can correct them and try
  // again.
  if (!SessionCrypt().pChangeCardPwd(old.c_str(), pin.c_str(), err.data())) {
    ShowErrorBox(MessageOf("BAS0060"), "");
    return;
  }
  // The session's PIN is updated only after the card has accepted the change, so the two cannot
  // disagree after a refusal.
  SetSessionCardPwd(pin);
  ShowInfoBox(MessageOf("BAS0059"), "");
  SetModalResult(vcl::mrOk);
}

int ShowIDCardPwdModify(std::string& err) {
  // CardSession fills err and fails for a user without a card; the launcher then returns
  // kCardUsersOnly without creating a form.
  if (!launchers::CardSession(err)) return dialoglaunchers::kCardUsersOnly;
  const std::unique_ptr<TIDCardPwdModifyFrm> form(vcl::Create<TIDCardPwdModifyFrm>(vcl::Application));
  return launchers::ShowModal(*form, err);
}
