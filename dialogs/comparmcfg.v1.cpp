// QVBaseV1's part of the communication settings dialog: no server list, the Help button by the
// flag.
#include <string>

#include "dialogs/comparmcfg.h"

namespace {

// Without the server list the rest of the form moves up by the list's row.
constexpr int kServerRow = 35;

}  // namespace

TComParmCfgFrm::TComParmCfgFrm(vcl::TComponent* Owner, bool flag) : TBaseTemplateFrm(Owner), flag_(flag) {}

int TComParmCfgFrm::DescribeServers() {
  SetClientWidth(454);
  SetClientHeight(276 - kServerRow);
  return -kServerRow;
}

void TComParmCfgFrm::ApplyFlag() {
  if (flag_) return;
  HelpBtn->SetVisible(false);
  OkBtn->SetLeft(CancelBtn->Left());
  CancelBtn->SetLeft(HelpBtn->Left());
}

void TComParmCfgFrm::ShowServers() {}

void TComParmCfgFrm::StoreServer() {}
