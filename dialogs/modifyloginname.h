// TModifyLoginNameFrm (unit ModifyLoginName): changes the user's login name on the bank's server
// (transaction "NTMDFLGN") and records the new name in the session ("SYS:USER:LOGINNAME").
//
// Made by vcl::Create<TModifyLoginNameFrm>(owner, current login name), shown with ShowModal and
// deleted by its caller: ShowModifyLoginName (SetConfig type 2, and the online login dialog when
// a fresh login name still equals the user number). CurName shows the current name.
//
// OK reads the new name and its confirmation trimmed and refuses, in this order, each with an
// error box and the focus in the edit named: no new name (BAS0061, NewNameEd), no confirmation
// (BAS0062, ConfNewNameEd), the two differ (BAS0063, NewNameEd), the new name is the current one
// as shown (BAS0064, NewNameEd), then CheckNewLoginName. Then, with "BAS0065" in the status line,
// it sends {LGNNAM = current, NEWLGN = new} (kind 2002), shows BAS0066, stores the new name and
// closes with mrOk; a TException on the way shows its text and keeps the dialog open with nothing
// changed. The status line is cleared either way. Cancel, Esc and the close box give mrCancel.
// Runs on the thread of the windows.
//
// Both editions. QVBaseV1's controls are the class library's plain ones, its message and status
// texts the edition's literals (MessageOf), and the session it records to is the thread's user
// part and session record (SetSessionLoginName, SetSessionOnlinePwd).
#pragma once

#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"

#include "forms/templatefrm.h"

class TModifyLoginNameFrm : public TTemplateFrm {
  VCL_CLASS(TModifyLoginNameFrm, TTemplateFrm)
  TModifyLoginNameFrm(vcl::TComponent* Owner, std::string loginName);
  ~TModifyLoginNameFrm() override;

  layout::TLabel* Label2 = nullptr;
  layout::TLabel* CurName = nullptr;  // the current login name
  layout::TLabel* Label1 = nullptr;
  layout::TEdit* NewNameEd = nullptr;
  layout::TLabel* Label4 = nullptr;
  layout::TEdit* ConfNewNameEd = nullptr;
  layout::TBitBtn* OkBtn = nullptr;
  layout::TBitBtn* CancelBtn = nullptr;

  void OkBtnClick(vcl::TObject* Sender);

  // The edit's name (trimmed) as a login name: "N" followed by ASCII digits only (or nothing) is
  // refused with BAS0067, a name holding one of ~ ` ! @ # $ % ^ & * ( ) | \ { } [ ] : ; " ' < > ,
  // / ? with BAS0068; a refusal shows its error box and focuses the edit.
  bool CheckNewLoginName(layout::TEdit* edit);

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  std::string loginName_;
};

// The form variable the library exports; nothing sets or reads it.
extern QV_API TModifyLoginNameFrm* ModifyLoginNameFrm;

// SetConfig type 2: the dialog for loginName, owned by owner (the application object when null),
// shown modally and deleted. 0 after OK; -7 after any other way out, with the text of BAS0069 in
// err.
int ShowModifyLoginName(const std::string& loginName, std::string& err, vcl::TComponent* owner = nullptr);
