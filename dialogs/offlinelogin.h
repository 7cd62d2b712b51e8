// TOfflineLoginFrm (unit Offlinelogin): opens a session without any server. The user proves the
// certificate card by its PIN, the card's certificate is loaded locally and the session is
// recorded as offline (state 2), with the reference data and the card's user folders prepared.
//
// Made by vcl::Create<TOfflineLoginFrm>(owner), shown with ShowModal and deleted by its caller,
// ShowOfflineLoginDialog (the login road of login type "2"). ResultMessage stays empty.
//
// The login click (LoginBtn, or Enter in the PIN field with a PIN that is not blank) takes the
// PIN trimmed and stops, with a box and the dialog left open, at: no PIN (information QVSM046,
// focus on the field); not 8 ASCII letters or digits (QVSM047, focus on the field); no card in
// the reader (QVSM048); the card refusing the PIN (the crypto library's text); the certificate
// not loadable ("QVSM049  ;" + the library's text). The secure channel set up for the card
// before those last three is released again when the click stops there, so that a new click
// starts afresh. Past them it writes the session (the certificate read from the card, the card
// number, state 2, card login), then loads the reference data, stores the PIN and creates the
// card's user folders (dated by the server clock); a TException there shows "QVSM076  ;" and its
// text mapped into the display code page (a DisplayTextException's as it stands, mapped
// already), and the dialog still closes with mrOk. The exit button and the close box give
// mrCancel. Leaving the PIN field with a PIN that is not 8 digits or more shows QVMF006.
// Runs on the thread of the windows, which holds the login lock. QVBase only.
#pragma once

#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the offline login dialog belongs to QVBase"
#endif

#include "forms/basetemplatefrm.h"

class TQVEdit;
class TQVLabel;
class TQVSpeedButton;

class TOfflineLoginFrm : public TBaseTemplateFrm {
  VCL_CLASS(TOfflineLoginFrm, TBaseTemplateFrm)
  explicit TOfflineLoginFrm(vcl::TComponent* Owner);
  ~TOfflineLoginFrm() override;

  TQVLabel* ICPWLb = nullptr;
  TQVEdit* IccPwdEd = nullptr;  // the card's PIN
  TQVSpeedButton* LoginBtn = nullptr;
  TQVSpeedButton* ExitBtn = nullptr;

  // What the login road copies into err; nothing writes it.
  std::string ResultMessage;

  void LoginBtnClick(vcl::TObject* Sender);
  void ExitBtnClick(vcl::TObject* Sender);
  void IccPwdEdKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
  void IccPwdEdExit(vcl::TObject* Sender);

 protected:
  void ReadDescription() override;

 private:
  // Steps 4 to 7 of the click: the channel, the card, its PIN, its certificate. False when the
  // click stops (its box shown).
  bool ProveCard(const std::string& pin, std::string& cardNumber, std::string& cert);
  // The session written, the reference data and the user folders prepared.
  void RecordSession(const std::string& pin, const std::string& cardNumber, const std::string& cert);
};

// The form variable the library exports; nothing sets or reads it.
extern QV_API TOfflineLoginFrm* OfflineLoginFrm;

// A copy of the dialog's ResultMessage, which its launcher reads after the modal loop.
std::string GetOfflineLoginMessage(const TOfflineLoginFrm& form);

// The login road of login type "2": COM initialised on the thread for the dialog's lifetime (and
// uninitialised once after it, when the initialisation succeeded), the dialog owned by the
// application object, shown modally and deleted; err gets its ResultMessage. 0 for mrOk, -7 for
// mrCancel, -9 for any other result and for a TException on the way (its text in err).
int ShowOfflineLoginDialog(std::string& err);
