// TOnlineLoginFrm (unit OnlineLogin): the interactive online login. The user picks or types the
// login name, types the login password and, for a card login, the card's PIN into secure fields
// (TQVShieldpad, components/qvshieldpad.h); a link-like label switches between the card and the
// password-only view.
//
// Made by vcl::Create<TOnlineLoginFrm>(owner), shown with ShowModal and deleted by its caller,
// ShowOnlineLoginDialog (the login roads' online dialog). Construction limits both secure fields
// to 8 characters, ResultMessage MessageOf("BAS0069") (QVBase the code, QVBaseV1 its literal); a
// secure field that cannot be created raises its TException.
//
// AfterShow (50 ms after showing) prepares the connection (session/commroute.h): on success the
// name list of the card is filled, the remembered name (registry value User\LoginName) selected,
// or typed in for a password-only user whose last login was one (CertLogin "N"), and the view
// matched to the card; on failure an error box with the text, which also stays in
// ResultMessage. A channel prepared earlier is released before a new preparation.
//
// The login click (LoginBtn, or Enter anywhere on the form) checks the name (BAS0010), the
// password (BAS0011) and, in the card view, the card PIN (BAS0070), runs the login steps with
// LGNNAM, LGNPWD and, with a card, ICCPWD, records the session and closes with mrOk. A failure of
// the steps shows its text in an error box (a DisplayTextException's as it stands, for it is in
// the display code page already) and leaves the dialog open with the status line cleared. Enter
// runs the click once, also on a focused button, and goes no further after a login. The secure
// fields' exit checks refuse a value that is not empty and not 8 digits or more (QVMF006).
//
// The destructor, with no login done, releases the channel the dialog prepared (QVCrypt's
// pReleaseFSE, QVCom's session closed), logging out first a session that a refused login left
// online (loginsteps::ReleaseFailedLogin).
//
// The editions (onlinelogin.base.cpp, onlinelogin.v1.cpp):
// - QVBase: the library's components; texts of message codes from the language database; a
//   button for the communication settings, after which a changed server is prepared again
//   (PreparedServer); the click first re-checks both secure fields (unless the exit button is
//   the active control) and does nothing while an online session is recorded; it ends an
//   offline session, forces a change of a login name that still equals the user number and
//   stores the session in the shared store (status 1). The card view puts the buttons at 124
//   and the form's height at 210, the password-only view at 100 and 180.
// - QVBaseV1: the class library's plain controls and the edition's literal texts; no settings
//   button, no re-check, no session guard, no forced change. A login gives the session record
//   its credentials (TGlobalVar::SetLoginInfo). The password-only view moves the two buttons up
//   by 25 and makes the form 30 shorter, the card view moves them back; each only when the view
//   changes. Going without a login, the destructor resets the thread's session parts
//   (TGlobalVar::ResetSessionInfo) before the channel is released.
//
// Runs on the thread of the windows, which holds the login lock.
#pragma once

#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"
#include "forms/templatefrm.h"
#include "session/commroute.h"

class TQVShieldpad;

class TOnlineLoginFrm : public TTemplateFrm {
  VCL_CLASS(TOnlineLoginFrm, TTemplateFrm)
  explicit TOnlineLoginFrm(vcl::TComponent* Owner);
  ~TOnlineLoginFrm() override;

  // The controls, as the description lays them out.
  layout::TLabel* LgnTyp = nullptr;  // the view switch
  layout::TImage* FingerImg = nullptr;
  layout::TLabel* LgnNamLb = nullptr;
  layout::TLabel* LgnPwdLb = nullptr;
  layout::TLabel* IccPwdLb = nullptr;
  layout::TComboBoxEx* LgnNamCbx = nullptr;
  TQVShieldpad* LgnPwdEd = nullptr;
  TQVShieldpad* IccPwdEd = nullptr;
  layout::TSpeedButton* LoginBtn = nullptr;
#if !QV_EDITION_V1
  layout::TSpeedButton* btnCommConfig = nullptr;
#endif
  layout::TSpeedButton* ExitBtn = nullptr;

  // MessageOf("BAS0069") until a preparation fails (its text) or a login succeeds (empty).
  std::string ResultMessage;
#if !QV_EDITION_V1
  // The server of the last successful preparation.
  std::string PreparedServer;
#endif

  // The steps after showing and the published handlers.
  void AfterShow() override;
  void LoginBtnClick(vcl::TObject* Sender);
  void FormKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
  void LgnTypClick(vcl::TObject* Sender);
  void LgnPwdEdExit(vcl::TObject* Sender);
  void IccPwdEdExit(vcl::TObject* Sender);
  void ExitBtnClick(vcl::TObject* Sender);
#if !QV_EDITION_V1
  void btnCommConfigClick(vcl::TObject* Sender);
#endif

  // The card view (the PIN row shown) or the password-only view (hidden), with the edition's
  // placing of the buttons and the form's height; the choice is written to the user part's
  // certificate-login flag.
  void SetLoginTypeView(bool cardMode);
  // The field's value trimmed: empty passes, so does the cancel button being the form's active
  // control; otherwise at least minLength digits, else QVMF006, the focus back on the field
  // (when it can take it) and false.
  bool CheckSecurePassword(TQVShieldpad* field, vcl::TWinControl* cancelButton, int minLength);
  // Removes the characters of chars from the text's end, then (when something is left) from its
  // start, in place.
  static void TrimChars(std::string& text, const std::string& chars);

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  static constexpr int kSecretLength = 8;

  // The edition's parts (onlinelogin.base.cpp, onlinelogin.v1.cpp):
  // the controls only the edition has, or only its components' settings;
  void DescribeEditionControls();
  // the checks of the click before the common ones (false stops it);
  bool MayLogIn();
  // the end of a successful login, with the steps' map;
  void RecordLogin(loginsteps::StepMap& steps);
  // the buttons and the form's height for the view;
  void PlaceForView(bool cardMode);
  // what a successful preparation leaves besides the names and the view.
  void Prepared();

  void ReleaseChannel();

  // A channel of this dialog's preparation is open and not yet the session's.
  bool prepared_ = false;
#if QV_EDITION_V1
  bool cardView_ = true;  // the design layout is the card view
#endif
};

// A copy of the dialog's ResultMessage, which its launcher reads after the modal loop.
std::string GetOnlineLoginMessage(const TOnlineLoginFrm& form);

// The login roads' online dialog: COM initialised on the thread for the dialog's lifetime (and
// uninitialised once after it, when the initialisation succeeded), the dialog owned by the
// application object, shown modally and deleted; err gets its ResultMessage. 0 for mrOk, -7 for
// mrCancel, -9 for any other result and for a TException on the way (its text in err).
int ShowOnlineLoginDialog(std::string& err);
