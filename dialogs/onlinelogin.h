// TOnlineLoginFrm (unit OnlineLogin): the interactive online login. The user picks or types the
// login name, types the login password and, for a card login, the card's PIN into secure fields
// (TQVShieldpad, components/qvshieldpad.h); a link-like label switches between the card and the
// password-only view, a button opens the communication settings.
//
// Made by vcl::Create<TOnlineLoginFrm>(owner), shown with ShowModal and deleted by its caller,
// ShowOnlineLoginDialog (the login roads' online dialog). Construction limits both secure fields
// to 8 characters, ResultMessage "BAS0069", PreparedServer empty; a secure field that cannot be
// created raises its TException.
//
// AfterShow (50 ms after showing, and again when the communication settings chose another
// server) prepares the connection (session/commroute.h): on success the name list of the card
// is filled, the remembered name (registry value User\LoginName) selected, or typed in for a
// password-only user whose last login was one (CertLogin "N"), the view matched to the card and
// PreparedServer set from settings "connect"/"selected"; on failure an error box with the text,
// which also stays in ResultMessage. A channel prepared earlier is released before a new
// preparation.
//
// The login click (LoginBtn, or Enter anywhere on the form) checks in this order: both secure
// fields (QVMF006 for a value that is not empty and not 8 digits or more, unless the exit button
// is the active control), an online session already recorded (nothing), the name (BAS0010), the
// password (BAS0011), the card PIN in the card view (BAS0070); then it ends an offline session,
// runs the login steps with LGNNAM, LGNPWD and, with a card, ICCPWD, forces a change of a login
// name that still equals the user number, stores the session (status 1) and closes with mrOk. A
// failure of the steps leaves the dialog open with the status line cleared.
//
// The destructor, with no login done, releases the channel the dialog prepared (QVCrypt's
// pReleaseFSE, QVCom's session closed), logging out first a session that a refused login left
// online (loginsteps::ReleaseFailedLogin). Runs on the thread of the windows, which holds the
// login lock. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "QVBaseV1's online login dialog lives in onlinelogin.v1"
#endif

#include "forms/templatefrm.h"

class TQVComboBoxEx;
class TQVImage;
class TQVLabel;
class TQVShieldpad;
class TQVSpeedButton;

class TOnlineLoginFrm : public TTemplateFrm {
  VCL_CLASS(TOnlineLoginFrm, TTemplateFrm)
  explicit TOnlineLoginFrm(vcl::TComponent* Owner);
  ~TOnlineLoginFrm() override;

  TQVLabel* LgnTyp = nullptr;  // the view switch
  TQVImage* FingerImg = nullptr;
  TQVLabel* LgnNamLb = nullptr;
  TQVLabel* LgnPwdLb = nullptr;
  TQVLabel* IccPwdLb = nullptr;
  TQVComboBoxEx* LgnNamCbx = nullptr;
  TQVShieldpad* LgnPwdEd = nullptr;
  TQVShieldpad* IccPwdEd = nullptr;
  TQVSpeedButton* LoginBtn = nullptr;
  TQVSpeedButton* btnCommConfig = nullptr;
  TQVSpeedButton* ExitBtn = nullptr;

  // "BAS0069" until a preparation fails (its text) or a login succeeds (empty).
  std::string ResultMessage;
  // The server of the last successful preparation.
  std::string PreparedServer;

  void AfterShow() override;
  void LoginBtnClick(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
  void LgnTypClick(vcl::TObject* Sender);
  void LgnPwdEdExit(vcl::TObject* Sender);
  void IccPwdEdExit(vcl::TObject* Sender);
  void ExitBtnClick(vcl::TObject* Sender);
  void btnCommConfigClick(vcl::TObject* Sender);

  // Card view (the PIN row shown, buttons at 124, height 210) or password-only view (hidden,
  // 100, 180); the choice is written to "SYS:USER:CERTLOGIN".
  void SetLoginTypeView(bool cardMode);
  // The field's value trimmed: empty passes, so does the cancel button being the form's active
  // control; otherwise at least minLength digits, else QVMF006, the focus back on the field
  // (when it can take it) and false.
  bool CheckSecurePassword(TQVShieldpad* field, vcl::TWinControl* cancelButton, int minLength);
  // Removes the characters of chars from the end, then (when something is left) from the start.
  static std::string TrimChars(const std::string& text, const std::string& chars);

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  void ReleaseChannel();

  // A channel of this dialog's preparation is open and not yet the session's.
  bool prepared_ = false;
};

// The form variable the library exports; nothing sets or reads it.
extern QV_API TOnlineLoginFrm* OnlineLoginFrm;

// The login roads' online dialog: COM initialised on the thread for the dialog's lifetime (and
// uninitialised once after it, when the initialisation succeeded), the dialog owned by the
// application object, shown modally and deleted; err gets its ResultMessage. 0 for mrOk, -7 for
// mrCancel, -9 for any other result and for a TException on the way (its text in err).
int ShowOnlineLoginDialog(std::string& err);
