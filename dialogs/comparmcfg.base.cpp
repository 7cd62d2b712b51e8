// QVBase's part of the communication settings dialog: the server list and the help topic.
#include <string>

#include "bridges/qvcom.h"
#include "components/qvcomboboxex.h"
#include "core/qvproperty.h"
#include "dialogs/comparmcfg.h"
#include "session/sessionobjects.h"
#include "sysinfo/messageboxes.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/settingsstore.h"

namespace {

using settingsnames::kConnect;
using settingsnames::kHost;
using settingsnames::kHosts;
using settingsnames::kName;
using settingsnames::kSelected;
using settingsnames::kUrl;

constexpr char kHelpTopic[] = "System/Communication parameters setting";

}  // namespace

// The flag does not change this dialog.
TComParmCfgFrm::TComParmCfgFrm(vcl::TComponent* Owner, bool /*flag*/) : TBaseTemplateFrm(Owner) {}

// QVBase's form keeps its full designed height (276) because the server label and combo box fill
// the top row; returning 0 leaves the proxy group and the buttons at their designed tops, for
// example OK at 243.
int TComParmCfgFrm::DescribeServers() {
  SetClientWidth(454);
  SetClientHeight(276);
  lbServers = layout::FixedLabel(this, this, "lbServers", "服务器:", 28, 18, 85, 12);
  cbxServers = layout::Place<TQVComboBoxEx>(this, this, "cbxServers", 92, 12, 320);
  cbxServers->SetStyle(vcl::csExDropDownList);
  cbxServers->SetTabOrder(0);
  return 0;
}

void TComParmCfgFrm::ApplyFlag() {}

// The list is refreshed before the "hosts" section is read, so the combo box shows the reply just
// stored; after a failed request it shows the servers stored earlier. Items are added in record
// order, so combo index i and HostByIndex key i name the same record.
void TComParmCfgFrm::ShowServers() {
  RefreshHostList();
  QVPropertyVector connect;
  LoadSettingsSection(kConnect, connect);
  const std::string selected =
      connect.empty() ? std::string() : GetMappedText(connect.front().GetValue(kSelected));
  QVPropertyVector hosts;
  LoadSettingsSection(kHosts, hosts);
  for (size_t i = 0; i < hosts.size(); ++i) {
    const int index = static_cast<int>(i);
    const QVString host = hosts[i].GetValue(kHost);
    HostByIndex[index] = host;
    cbxServers->Add(QVString(GetMappedText(hosts[i].GetValue(kName))));
    // A later matching record selects again over an earlier one, so the last match wins; an empty
    // selection selects nothing.
    if (!selected.empty() && host == selected) cbxServers->Index(index);
  }
}

void TComParmCfgFrm::StoreServer() {
  // std::map::operator[] inserts an empty host for an index without an entry, so such an index
  // stores an empty selection.
  SetSetting(kConnect, kSelected, HostByIndex[cbxServers->ItemIndex()]);
}

void TComParmCfgFrm::HelpBtnClick(vcl::TObject* /*Sender*/) { OpenHelpTopic(kHelpTopic); }

// The reply string serves both cases: on failure it holds the error text and is shown unparsed,
// leaving the stored section untouched; on success its lines are parsed into records and replace
// the whole section.
void RefreshHostList() {
  const std::string proxy = comparmcfg::StoredSetting();
  const std::string url = GetSetting(kConnect, kUrl);
  std::string reply;
  if (!SessionCom().RequestUrl(url, proxy, reply)) {
    ShowErrorBox(reply, "");
    return;
  }
  QVPropertyVector hosts;
  hosts.ParseLines(reply);
  SaveSettingsSection(kHosts, hosts);
}
