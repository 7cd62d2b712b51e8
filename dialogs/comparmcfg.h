// TComParmCfgFrm (unit ComParmCfg): the communication settings dialog. The user chooses the bank
// server the client connects to and how it reaches the network: through a proxy the system
// finds, directly, or through a proxy entered by hand (address, port and, when the proxy asks
// for it, a user name and password).
//
// Made by vcl::Create<TComParmCfgFrm>(owner, flag), shown with ShowModal and deleted by its
// caller: ShowComParmConfig (SetConfig type 1) with flag false, the online login dialog with
// true; the flag does not change the dialog. Construction, after the base form's:
//   1. RefreshHostList: the list server asked for the current servers;
//   2. the stored selection, settings "connect"/"selected" (first record; none reads as
//      empty), in the current language (GetMappedText);
//   3. one combo item per record of settings section "hosts", in stored order: the record's
//      "name" in the current language as the item, its "host" (unmapped) in HostByIndex; the
//      last record whose host equals the selection byte for byte is selected;
//   4-6. the stored proxy value (dialogs/proxyvalue.h) shown: the radio buttons, then the proxy
//      box, the address, port, user name and password, last the authentication box. Checking a
//      box or radio button in code runs its click rule, as a user's click does, and so sets the
//      controls' enabled states.
// A TException on the way shows its text in an error box, anything else "Exception!"; the
// dialog then opens with what was set up so far.
//
// OK stores the proxy value in the registry (sub-key "Comm", value "Proxy"), then the chosen
// server's host as "connect"/"selected" (empty with none chosen), and closes with mrOk. A
// missing address or port of a manual proxy (QVSM017, QVSM018) or a failed registry write
// (QVSM019) shows an error box and stores nothing; during an online session an information box
// says that the settings apply from the next login (QVSM020). Cancel, Esc and the close box
// close with mrCancel and store nothing. Leaving the address, user name or password edit with an
// address that holds no "." warns (QVSM021), leaving the port with one that is not all digits
// too (QVSM022); neither blocks anything.
//
// The message boxes have the empty caption. Everything runs on the thread that shows the dialog;
// the list request is synchronous. QVBase only.
#pragma once

#include <map>
#include <string>

#include "edition/export.h"
#if QV_EDITION_V1
#error "the communication settings dialog belongs to QVBase only"
#endif

#include "core/qvstring.h"
#include "forms/basetemplatefrm.h"

class TQVBevel;
class TQVBitBtn;
class TQVCheckBox;
class TQVComboBoxEx;
class TQVEdit;
class TQVGroupBox;
class TQVLabel;
class TQVRadioButton;

class TComParmCfgFrm : public TBaseTemplateFrm {
  VCL_CLASS(TComParmCfgFrm, TBaseTemplateFrm)
  TComParmCfgFrm(vcl::TComponent* Owner, bool flag);
  ~TComParmCfgFrm() override;

  // The controls, as the description lays them out; the proxy's controls in ProxyGrp.
  TQVLabel* lbServers = nullptr;
  TQVComboBoxEx* cbxServers = nullptr;  // item i: record i of section "hosts"
  TQVGroupBox* ProxyGrp = nullptr;
  TQVRadioButton* AutoRbtn = nullptr;
  TQVRadioButton* ManualRbtn = nullptr;
  TQVBevel* Bevel1 = nullptr;
  TQVCheckBox* ProxyChk = nullptr;
  TQVLabel* Label3 = nullptr;
  TQVEdit* ProxyAddrEd = nullptr;
  TQVLabel* Label4 = nullptr;
  TQVEdit* ProxyPortEd = nullptr;
  TQVCheckBox* VerifyChk = nullptr;
  TQVLabel* UserNameLb = nullptr;
  TQVEdit* UserNameEd = nullptr;
  TQVLabel* PasswdLb = nullptr;
  TQVEdit* PasswdEd = nullptr;
  TQVBitBtn* OkBtn = nullptr;
  TQVBitBtn* CancelBtn = nullptr;
  TQVBitBtn* HelpBtn = nullptr;

  // Combo item index -> the host of its "hosts" record. Looking up an index that is not there
  // inserts an empty host and yields it.
  std::map<int, QVString> HostByIndex;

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
  // The help topic "System/Communication parameters setting".
  void HelpBtnClick(vcl::TObject* Sender);

 protected:
  void ReadDescription() override;
  void Constructed() override;

 private:
  // Construction steps 2-3 and 4-6.
  void ShowServers();
  void ShowProxy();
};

// Asks the list server (settings "connect"/"url") for the bank's servers, through the stored
// proxy's setting (TQVCom::RequestUrl), and stores the reply's records as settings section
// "hosts", replacing it; a reply without records empties it. A failed request shows the reply
// (the communication library's error text) in an error box and keeps the stored servers.
void RefreshHostList();

// SetConfig type 1: the dialog, owned by the application object, shown modally and deleted.
// 0 after OK; -7 after any other way out, with the text of BAS0069 in err.
int ShowComParmConfig(std::string& err);
