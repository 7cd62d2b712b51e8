// TCertViewFrm (unit CertView): the certificate viewer, in which a certificate-card user looks at
// the certificate of the session ("SYS:USER:CERT"). The general tab names the holder, the issuer
// and the validity; the detail tab lists eight fields (certfields.h), the selected row's detail
// lines in the memo under the list. Along the bottom: renew, download and (QVBase) state query,
// enabled in an offline session only, exit (mrOk, also Esc) and help (no action).
//
// Made by vcl::Create<TCertViewFrm>(owner, showActions), shown with ShowModal and deleted by its
// caller, ShowCertView (SetConfig type 5). With showActions false OkBtn stands where HelpBtn
// stood and only OkBtn shows along the bottom.
//
// AfterShow (once the dialog is on screen): the card in the reader must be the session's
// (else certfields::RefusalText "BAS0017"), then ShowCertificate, then the actions enabled when
// the session is offline (status 2). A TException on the way shows its text in an error box and
// closes the dialog (a cancel). ShowCertificate reads every field first; a failure (BAS0018,
// QVMF100, QVMF101) leaves the general text and the list as they were. Runs on the thread of the
// windows.
//
// Both editions. QVBaseV1: the class library's plain controls, no state query, the texts its
// literals (which also key the detail lines), the renewal check by the end date alone.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dialogs/layout.h"
#include "edition/export.h"
#include "forms/templatefrm.h"
#include "util/stlutil.h"

namespace vcl {
class TListItem;
class TTabSheet;
}  // namespace vcl

class TCertViewFrm : public TTemplateFrm {
  VCL_CLASS(TCertViewFrm, TTemplateFrm)
  TCertViewFrm(vcl::TComponent* Owner, bool showActions);
  ~TCertViewFrm() override;

  // The controls, as the description lays them out.
  layout::TPageControl* CertPctrl = nullptr;
  vcl::TTabSheet* NormalSht = nullptr;
  layout::TMemo* NormalMo = nullptr;  // the general text
  vcl::TTabSheet* DetailSht = nullptr;
  layout::TListView* DetailLview = nullptr;  // the eight fields
  layout::TMemo* DetailMo = nullptr;         // the selected field's detail lines
  layout::TSpeedButton* RenewBtn = nullptr;
  layout::TSpeedButton* DownloadBtn = nullptr;
#if !QV_EDITION_V1
  layout::TSpeedButton* StatusBtn = nullptr;
#endif
  layout::TBitBtn* OkBtn = nullptr;
  layout::TBitBtn* HelpBtn = nullptr;

  void AfterShow() override;
  // Reads the session's certificate and rebuilds both tabs; TException as above.
  void ShowCertificate();
  void DetailLviewSelectItem(vcl::TObject* Sender, vcl::TListItem* Item, bool Selected);
  void HelpBtnClick(vcl::TObject* Sender);

  // The actions, each over a communication session of its own (QVBase: the connection steps;
  // QVBaseV1: the route alone, for the download too) that it closes once on every path, a
  // TException shown in an error box: RenewBtnClick and DownloadBtnClick first check the card in
  // the reader (BAS0017); the renewal asks BAS0033, then sends the card's request when
  // CheckRenewal agrees; the download installs the bank's certificate on the card (BAS0047: log
  // in again) and shows the session's again; QVBase's state query shows the bank's state of the
  // card's certificate under "当前状态".
  void RenewBtnClick(vcl::TObject* Sender);
  void DownloadBtnClick(vcl::TObject* Sender);
#if !QV_EDITION_V1
  void StatusBtnClick(vcl::TObject* Sender);
#endif
  // Whether a renewal goes on: the old authority asks the card (ordinal 15, 180 days from the
  // server's day) and tells the end date (QVBaseV1 captions that message "消息" and its question
  // "提示"); QVBase's new one asks the bank's state, whose downloaded states offer it when the end
  // date is at most 180 days ahead. True only after OK at a question. QVBaseV1 knows no states:
  // every card takes the old authority's rule.
  bool CheckRenewal();
  // The session's certificate loaded by the card; its error text raised.
  void LoadCardCertificate();
  // The card's renewal request (empty: BAS0089) sent to the bank; its error text raised; BAS0045.
  void SendRenewalRequest();
  // The bank's certificate installed on the card; BAS0047.
  void DownloadCertificate();

  // The certificate's end date at midnight; 0 before the first display.
  vcl::TDateTime EndDate() const { return FEndDate; }

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  // The connection steps' parameters of an action: the application name.
  static STLUtil::StringMap ActionSteps();
#if !QV_EDITION_V1
  // The new authority's check by the bank's state of the card's certificate.
  bool NewAuthorityRenewal(bool beyondWindow);
#endif

  bool showActions_;
  // The detail lines of each row under the caption the row shows.
  std::map<std::string, std::vector<std::string>> FDetailLines;
  vcl::TDateTime FEndDate = 0;
};

// SetConfig type 5: for a certificate-card user the viewer (QVBase with its actions, QVBaseV1
// without), owned by the application object, shown modally and deleted: 0 after OK (the exit
// button, Esc), -7 after any other way out with launchers::CodeText("BAS0069") in err. Any other
// user: -6 with launchers::CodeText("BAS0007"), nothing opened.
int ShowCertView(std::string& err);
