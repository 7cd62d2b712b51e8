// TComParmCfgFrm (unit ComParmCfg): the communication settings dialog. The user chooses how the
// client reaches the network: through a proxy the system finds, directly, or through a proxy
// entered by hand (address, port and, when the proxy asks for it, a user name and password);
// in QVBase also the bank server the client connects to.
//
// Made by vcl::Create<TComParmCfgFrm>(owner, flag), shown with ShowModal and deleted by its
// caller: ShowComParmConfig (SetConfig type 1) with flag false, QVBase's online login dialog with
// true. Construction, after the base form's:
//   1. QVBase: RefreshHostList, the list server asked for the current servers;
//   2. QVBase: the stored selection, settings "connect"/"selected" (first record; none reads as
//      empty), in the current language (GetMappedText);
//   3. QVBase: one combo item per record of settings section "hosts", in stored order: the
//      record's "name" in the current language as the item, its "host" (unmapped) in
//      HostByIndex; the last record whose host equals the selection byte for byte is selected;
//   4-6. the stored proxy value (dialogs/proxyvalue.h) shown: the radio buttons, then the proxy
//      box, the address, port, user name and password, last the authentication box. Checking a
//      box or radio button in code runs its click rule, as a user's click does, and so sets the
//      controls' enabled states.
// A TException on the way shows its text in an error box, anything else "Exception!"; the
// dialog then opens with what was set up so far.
//
// OK stores the proxy value in the registry (sub-key "Comm", value "Proxy"), then, in QVBase,
// the chosen server's host as "connect"/"selected" (empty with none chosen), and closes with
// mrOk. A missing address or port of a manual proxy (QVSM017, QVSM018) or a failed registry
// write (QVSM019) shows an error box and stores nothing; during an online session an information
// box says that the settings apply from the next login (QVSM020). Cancel, Esc and the close box
// close with mrCancel and store nothing. Leaving the address, user name or password edit with an
// address that holds no "." warns (QVSM021), leaving the port with one that is not all digits
// too (QVSM022); neither blocks anything.
//
// QVBase's flag does not change the dialog. QVBaseV1's form has no server list (no request, no
// combo box: the proxy group and the buttons sit higher in a lower form), its texts are the
// edition's literals, and its Help button does nothing: a false flag hides it and moves OK and
// Cancel one place to the right, into the places of Cancel and Help.
//
// The message boxes have the empty caption. Everything runs on the thread that shows the dialog;
// the list request is synchronous.
#pragma once

#include <map>
#include <string>

#include "dialogs/layout.h"
#include "edition/export.h"
#include "forms/basetemplatefrm.h"

#if !QV_EDITION_V1
#include "core/qvstring.h"

class TQVComboBoxEx;
#endif

class TComParmCfgFrm : public TBaseTemplateFrm {
  VCL_CLASS(TComParmCfgFrm, TBaseTemplateFrm)
  TComParmCfgFrm(vcl::TComponent* Owner, bool flag);
  ~TComParmCfgFrm() override;

  // The controls, as the description lays them out; the proxy's controls in ProxyGrp.
#if !QV_EDITION_V1
  layout::TLabel* lbServers = nullptr;
  TQVComboBoxEx* cbxServers = nullptr;  // item i: record i of section "hosts"
#endif
  layout::TGroupBox* ProxyGrp = nullptr;
  layout::TRadioButton* AutoRbtn = nullptr;
  layout::TRadioButton* ManualRbtn = nullptr;
  layout::TBevel* Bevel1 = nullptr;
  layout::TCheckBox* ProxyChk = nullptr;
  layout::TLabel* Label3 = nullptr;
  layout::TEdit* ProxyAddrEd = nullptr;
  layout::TLabel* Label4 = nullptr;
  layout::TEdit* ProxyPortEd = nullptr;
  layout::TCheckBox* VerifyChk = nullptr;
  layout::TLabel* UserNameLb = nullptr;
  layout::TEdit* UserNameEd = nullptr;
  layout::TLabel* PasswdLb = nullptr;
  layout::TEdit* PasswdEd = nullptr;
  layout::TBitBtn* OkBtn = nullptr;
  layout::TBitBtn* CancelBtn = nullptr;
  layout::TBitBtn* HelpBtn = nullptr;

#if !QV_EDITION_V1
  // Combo item index -> the host of its "hosts" record. Looking up an index that is not there
  // inserts an empty host and yields it.
  std::map<int, QVString> HostByIndex;
#endif

  // Published handlers.
  void OkBtnClick(vcl::TObject* Sender);
  // Automatic detection checked: the proxy box unchecked (its rule follows) and disabled.
  void AutoRbtnClick(vcl::TObject* Sender);
  // Manual configuration checked: the proxy box enabled, its state kept.
  void ManualRbtnClick(vcl::TObject* Sender);
  // Address, port and the authentication box enabled as the proxy box is checked; unchecked,
  // the address and port are emptied and authentication unchecked (its rule follows).
  void ProxyChkClick(vcl::TObject* Sender);
  // User name and password enabled as the box is checked; unchecked, both emptied.
  void VerifyChkClick(vcl::TObject* Sender);
  // Shared by the address, user-name and password edits: tests the address only.
  void ProxyAddrEdExit(vcl::TObject* Sender);
  void ProxyPortEdExit(vcl::TObject* Sender);
#if !QV_EDITION_V1
  // The help topic "System/Communication parameters setting".
  void HelpBtnClick(vcl::TObject* Sender);
#endif

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  // The edition's part of the description: the server list (QVBase) and the form's size. Returns
  // the vertical shift of the proxy group and the buttons from their places in QVBase's form.
  int DescribeServers();
  // Construction steps 1-3: QVBase's; QVBaseV1 has none.
  void ShowServers();
  // QVBaseV1 with a false flag: Help hidden, OK and Cancel one place right. QVBase: nothing.
  void ApplyFlag();
  // Steps 4-6.
  void ShowProxy();
  // OK's last store: QVBase the chosen server's host; QVBaseV1 nothing.
  void StoreServer();

#if QV_EDITION_V1
  bool flag_;
#endif
};

namespace comparmcfg {

// The setting of the stored proxy value (registry "Comm"/"Proxy", proxyvalue::PlainSetting):
// what the dialog shows and the list request hands on.
std::string StoredSetting();

}  // namespace comparmcfg

#if !QV_EDITION_V1
// Asks the list server (settings "connect"/"url") for the bank's servers, through the stored
// proxy's setting (TQVCom::RequestUrl), and stores the reply's records as settings section
// "hosts", replacing it; a reply without records empties it. A failed request shows the reply
// (the communication library's error text) in an error box and keeps the stored servers.
void RefreshHostList();
#endif

// SetConfig type 1: the dialog, owned by the application object, shown modally and deleted.
// 0 after OK; -7 after any other way out, with the text of BAS0069 (QVBaseV1: its literal) in
// err.
int ShowComParmConfig(std::string& err);
