// The communication settings dialog's proxy controls described in one line, for the tests of
// both editions: each box checked [x] or not [ ], each edit's text, "off" after a disabled
// control.
#pragma once

#include <string>

#include "dialogs/comparmcfg.h"

namespace comparmcfg_test {

inline std::string Check(const vcl::TCustomCheckBox* box) {
  return std::string(box->Checked() ? "[x]" : "[ ]") + (box->Enabled() ? "" : " off");
}
inline std::string Check(const vcl::TRadioButton* button) {
  return std::string(button->Checked() ? "[x]" : "[ ]") + (button->Enabled() ? "" : " off");
}
inline std::string Edit(const vcl::TCustomEdit* edit) {
  return "'" + edit->Text() + "'" + (edit->Enabled() ? "" : " off");
}

inline std::string Describe(const TComParmCfgFrm& form) {
  return "Auto" + Check(form.AutoRbtn) + " Manual" + Check(form.ManualRbtn) + " Proxy" + Check(form.ProxyChk) +
         " Addr" + Edit(form.ProxyAddrEd) + " Port" + Edit(form.ProxyPortEd) + " Verify" + Check(form.VerifyChk) +
         " User" + Edit(form.UserNameEd) + " Pw" + Edit(form.PasswdEd);
}

inline constexpr char kAutomatic[] =
    "Auto[x] Manual[ ] Proxy[ ] off Addr'' off Port'' off Verify[ ] off User'' off Pw'' off";
inline constexpr char kDirect[] =
    "Auto[ ] Manual[x] Proxy[ ] Addr'' off Port'' off Verify[ ] off User'' off Pw'' off";

}  // namespace comparmcfg_test
