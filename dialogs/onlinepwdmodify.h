// TOnlinePwdModifyFrm (unit OnlinePwdModify): changes the online login password on the bank's
// server (transaction "NTMDFPWD") and records it in the session ("SYS:USER:ONLINEPWD").
//
// Made by vcl::Create<TOnlinePwdModifyFrm>(owner, login name), shown with ShowModal and deleted
// by its caller, ShowOnlinePwdModify (SetConfig type 3). The name is sent, not shown.
//
// OK reads the three passwords trimmed and refuses, in this order, each with an error box and
// the focus in the edit named: no old password (BAS0074, PwdEd), no new one (BAS0075, NewPwdEd),
// no confirmation (BAS0076, ConfNewPwdEd), the two new ones differ (BAS0077, NewPwdEd), the new
// one not eight digits or simple (QVMF006, QVMF007: CheckNumericPassword, strict). Then, with
// "BAS0078" in the status line, it sends {LGNNAM, LGNPWD = old, NEWPWD = new} (kind 2002), stores
// the new password, shows BAS0079 and closes with mrOk. A TException on the way shows its text
// and keeps the dialog open with the inputs and the session as they were; so does a password
// holding " ;" or a line break, refused before anything is sent (it would add a field to the
// request) and never written to the log. The status line is cleared either way.
//
// Leaving the old password with a text that is not empty and not at least eight digits shows
// QVMF006 and takes the focus back, unless the user is leaving towards Cancel. Cancel, Esc and
// the close box give mrCancel. Runs on the thread of the windows.
//
// Both editions. QVBaseV1's controls are the class library's plain ones, its message and status
// texts the edition's literals (MessageOf), and the session it records to is the thread's user
// part and session record (SetSessionLoginName, SetSessionOnlinePwd).
#pragma once

#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"

#include "forms/templatefrm.h"

class TOnlinePwdModifyFrm : public TTemplateFrm {
  VCL_CLASS(TOnlinePwdModifyFrm, TTemplateFrm)
  TOnlinePwdModifyFrm(vcl::TComponent* Owner, std::string loginName);
  ~TOnlinePwdModifyFrm() override;

  layout::TImage* Image1 = nullptr;
  layout::TLabel* Label1 = nullptr;
  layout::TBevel* Bevel1 = nullptr;
  layout::TLabel* oldPwdLb = nullptr;
  layout::TEdit* PwdEd = nullptr;  // the old password
  layout::TLabel* newPwdLb = nullptr;
  layout::TEdit* NewPwdEd = nullptr;
  layout::TLabel* confNewPwdLb = nullptr;
  layout::TEdit* ConfNewPwdEd = nullptr;
  layout::TBitBtn* OkBtn = nullptr;
  layout::TBitBtn* CancelBtn = nullptr;

  // The login name the change is sent for.
  std::string AccountName;

  void OkBtnClick(vcl::TObject* Sender);
  void PwdEdExit(vcl::TObject* Sender);

 protected:
  void ReadDescription() override;
};

// The form variable the library exports; nothing sets or reads it.
extern QV_API TOnlinePwdModifyFrm* OnlinePwdModifyFrm;

// SetConfig type 3: the dialog for loginName, owned by the application object, shown modally and
// deleted. 0 after OK; -7 after any other way out, with the text of BAS0069 in err.
int ShowOnlinePwdModify(const std::string& loginName, std::string& err);
