// The communication settings dialog's test helpers, for the tests of both editions: the proxy
// controls described in one line (each box checked [x] or not [ ], each edit's text, "off" after
// a disabled control), the proxy value in the registry and a password as it is stored there.
#pragma once

#include <optional>
#include <string>

#include "bridges/qvcrypt.h"
#include "dialogs/comparmcfg.h"
#include "session/sessionobjects.h"
#include "sysinfo/appregistry.h"
#include "util/registryutil.h"

namespace comparmcfg_test {

// A check box or radio button.
template <class Box>
std::string Check(const Box* box) {
  return std::string(box->Checked() ? "[x]" : "[ ]") + (box->Enabled() ? "" : " off");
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

// The registry value Proxy of the sub-key Comm; none when it is missing.
inline std::optional<std::string> RegistryProxy() {
  STLUtil::StringMap values;
  ReadAppRegistry("Comm", values);
  const std::string* found = FindRegValue(values, "Proxy");
  return found == nullptr ? std::nullopt : std::optional<std::string>(*found);
}

// A password as the manual proxy value holds it.
inline std::string Encoded(const std::string& password) { return SessionCrypt().EncodeRC4Base64(password); }

}  // namespace comparmcfg_test
