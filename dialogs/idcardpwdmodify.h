// TIDCardPwdModifyFrm (unit IDCardPwdModify): changes the PIN of the certificate card. The change
// runs in the crypto library, on the card; nothing is sent to the bank.
//
// Made by vcl::Create<TIDCardPwdModifyFrm>(owner), shown with ShowModal and deleted by its caller,
// ShowIDCardPwdModify (SetConfig type 4, certificate-card users only).
//
// OK reads the three PINs trimmed and refuses, in this order, each with an error box and the
// focus in the edit named: no old PIN (BAS0055, oldPwdEd), no new one (BAS0056, newPwdEd), no
// confirmation (BAS0057, confNewPwdEd), the two new ones differ (BAS0058, newPwdEd), the new one
// not eight digits or simple (QVMF006, QVMF007: CheckNumericPassword, strict). Then the card
// changes its PIN: done, the new PIN recorded in the session (SetSessionCardPwd, so that a
// later login of type "-1" presents it), BAS0059 and mrOk; refused, the error box BAS0060 and the dialog stays
// open. Leaving the old PIN with a text that is not empty and not at least eight digits shows
// QVMF006 and takes the focus back, unless the user is leaving towards Cancel. Cancel, Esc and
// the close box give mrCancel. Runs on the thread of the windows.
//
// Both editions. QVBaseV1's controls are the class library's plain ones, its message texts the
// edition's literals (MessageOf), and its launcher's texts too.
#pragma once

#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"

#include "forms/basetemplatefrm.h"

class TIDCardPwdModifyFrm : public TBaseTemplateFrm {
  VCL_CLASS(TIDCardPwdModifyFrm, TBaseTemplateFrm)
  explicit TIDCardPwdModifyFrm(vcl::TComponent* Owner);
  ~TIDCardPwdModifyFrm() override;

  layout::TImage* BaseImg = nullptr;
  layout::TLabel* BaseLb = nullptr;
  layout::TBevel* BaseBev = nullptr;
  layout::TLabel* oldPwdLb = nullptr;
  layout::TLabel* newPwdLb = nullptr;
  layout::TLabel* confNewPwdLb = nullptr;
  layout::TEdit* oldPwdEd = nullptr;
  layout::TEdit* newPwdEd = nullptr;
  layout::TEdit* confNewPwdEd = nullptr;
  layout::TLabel* NoteLb = nullptr;
  layout::TBitBtn* OkBtn = nullptr;
  layout::TBitBtn* CancelBtn = nullptr;

  void OkBtnClick(vcl::TObject* Sender);
  void oldPwdEdExit(vcl::TObject* Sender);

 protected:
  void ReadDescription() override;
};

// SetConfig type 4: for a user who does not log in with a certificate card the text of BAS0007
// in err and -6, no dialog; else the dialog, owned by the application object, shown modally and
// deleted: 0 after OK, -7 after any other way out with the text of BAS0069 in err.
int ShowIDCardPwdModify(std::string& err);
