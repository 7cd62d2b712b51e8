/*
 * Implements the login-name change dialog. ReadDescription lays out the current-name label, the
 * two name edits and the buttons, and Constructed puts the constructor's name into the label.
 * OkBtnClick checks the input locally, then sends one change request through the session's
 * communication object. Only a request that finishes without a TException updates the session's
 * login name and closes with mrOk. ShowModifyLoginName creates the form, runs it through
 * launchers::ShowModal and deletes it.
 */
#include "dialogs/modifyloginname.h"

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
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "util/validators.h"
#include "vcl/application.h"

TModifyLoginNameFrm* ModifyLoginNameFrm = nullptr;

namespace {

// "N" followed by ASCII digits only, or by nothing: the form of a user number.
bool LooksLikeUserNumber(const std::string& name) {
  // The empty test comes first, so name[0] is never read on an empty string. The test is
  // case-sensitive: "N0042" matches, "n0042" does not.
  return !name.empty() && name[0] == 'N' && IsAllDigit(name.substr(1));
}

}  // namespace

TModifyLoginNameFrm::TModifyLoginNameFrm(vcl::TComponent* Owner, std::string loginName)
    : TTemplateFrm(Owner), loginName_(std::move(loginName)) {}

TModifyLoginNameFrm::~TModifyLoginNameFrm() = default;

void TModifyLoginNameFrm::ReadDescription() {
  TTemplateFrm::ReadDescription();
  SetName("ModifyLoginNameFrm");
  SetCaption(platform::GbkText("修改用户名"));
  SetClientWidth(306);
  SetClientHeight(161);
  SetHelpContext(10120900);
  SetOldCreateOrder(true);

  Label2 = layout::FixedLabel(this, this, "Label2", "当前用户名:", 14, 14, 100, 12);
  CurName = layout::FixedLabel(this, this, "CurName", "", 119, 14, 160, 13);
  Label1 = layout::FixedLabel(this, this, "Label1", "新的用户名:", 14, 42, 100, 12);
  NewNameEd = layout::Edit(this, this, "NewNameEd", 119, 38, 160, 20, 10120901, 3);
  Label4 = layout::FixedLabel(this, this, "Label4", "确认新用户名:", 14, 73, 100, 12);
  ConfNewNameEd = layout::Edit(this, this, "ConfNewNameEd", 119, 70, 160, 20, 10120902, 4);

  OkBtn = layout::Button(this, this, "OkBtn", "确定[&O]", 138, 107, 68, 22, 1);
  // Default makes Enter on the form press OK.
  OkBtn->SetDefault(true);
  OkBtn->SetNumGlyphs(2);
  OkBtn->OnClick = vcl::Handler(this, &TModifyLoginNameFrm::OkBtnClick);
  CancelBtn = layout::Button(this, this, "CancelBtn", "取消[&C]", 214, 107, 68, 22, 2);
  // bkCancel gives the button a cancel modal result, so it closes the dialog without a click
  // handler.
  CancelBtn->SetKind(vcl::bkCancel);
  SetActiveControl(NewNameEd);
}

void TModifyLoginNameFrm::Constructed() {
  TTemplateFrm::Constructed();
  // Set after construction, once ReadDescription has made CurName. OkBtnClick later reads the
  // current name back from this label, not from loginName_.
  CurName->SetCaption(loginName_);
}

bool TModifyLoginNameFrm::CheckNewLoginName(layout::TEdit* edit) {
  const std::string name = inputcheck::Trimmed(edit);
  // The user-number test runs before IsName, so "N0042" is refused with BAS0067 whatever IsName
  // would say.
  if (LooksLikeUserNumber(name)) return inputcheck::Refuse("BAS0067", edit);
  if (!IsName(name)) return inputcheck::Refuse("BAS0068", edit);
  return true;
}

void TModifyLoginNameFrm::OkBtnClick(vcl::TObject* /*Sender*/) {
  const std::string current = CurName->Caption();
  const std::string name = inputcheck::Trimmed(NewNameEd);
  const std::string confirmed = inputcheck::Trimmed(ConfNewNameEd);
  if (name.empty()) return (void)inputcheck::Refuse("BAS0061", NewNameEd);
  if (confirmed.empty()) return (void)inputcheck::Refuse("BAS0062", ConfNewNameEd);
  if (name != confirmed) return (void)inputcheck::Refuse("BAS0063", NewNameEd);
  // A plain string comparison after the trims, so a change of letter case alone counts as a new
  // name.
  if (name == current) return (void)inputcheck::Refuse("BAS0064", NewNameEd);
  // CheckNewLoginName trims NewNameEd again, which gives the same text as name.
  if (!CheckNewLoginName(NewNameEd)) return;

  ShowStatusMessage(MessageOf("BAS0065"));
  try {
    TIniPlus request, reply;
    // Both fields go into record 0 of the request section named by the transaction's table entry.
    request.PutField(transactions::kLoginNameChange.request, "LGNNAM", current, 0);
    request.PutField(transactions::kLoginNameChange.request, "NEWLGN", name, 0);
    // A TException from this check skips the exchange and lands in the catch below, so nothing is
    // sent and the session is left unchanged.
    loginsteps::CheckLoginFields(request[transactions::kLoginNameChange.request][0],
                                 transactions::kLoginNameChange.context);
    // reply is not read afterwards; the change counts as accepted when Comm returns without a
    // TException.
    SessionCom().Comm(transactions::kLoginNameChange.kind, transactions::kLoginNameChange.code, request,
                      reply);
    ShowInfoBox(MessageOf("BAS0066"), "");
    // The session's name changes only after the server accepted the request. mrOk then ends the
    // modal loop, which ShowModal turns into kCompleted.
    SetSessionLoginName(name);
    SetModalResult(vcl::mrOk);
  } catch (const TException& e) {
    // No modal result is set, so the dialog stays open for another try.
    ShowErrorBox(e.message, "");
  }
  // Runs after success and after a caught TException alike, so BAS0065 never stays in the status
  // line.
  StatusBar->SetSimpleText("");
}

int ShowModifyLoginName(const std::string& loginName, std::string& err, vcl::TComponent* owner) {
  // A null owner falls back to the application object. The unique_ptr deletes the form when the
  // launcher returns, and also when ShowModal throws.
  const std::unique_ptr<TModifyLoginNameFrm> form(
      vcl::Create<TModifyLoginNameFrm>(owner != nullptr ? owner : vcl::Application, loginName));
  return launchers::ShowModal(*form, err);
}
