#include "dialogs/launchers.h"

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "session/dialoglaunchers.h"
#include "session/sessionobjects.h"
#include "sysinfo/messagetext.h"
#include "sysinfo/sysinfo.h"
#include "vcl/forms.h"

#if !QV_EDITION_V1
#include "dialogs/offlinelogin.h"
#endif

namespace launchers {

namespace {

// Loading the library fills the table.
[[maybe_unused]] const bool filled = (FillLauncherTable(), true);

}  // namespace

std::string CodeText(std::string_view code) {
#if QV_EDITION_V1
  return MessageOf(code);
#else
  return GetMessageText(std::string(code), false);
#endif
}

bool CardSession(std::string& err) {
  if (SessionSysInfo().UserInfo.GetCertLogin()) return true;
  err = CodeText("BAS0007");
  return false;
}

int ShowModal(vcl::TCustomForm& form, std::string& err) {
  if (form.ShowModal() == vcl::mrOk) return dialoglaunchers::kCompleted;
  err = CodeText("BAS0069");
  return dialoglaunchers::kCancelled;
}

void FillLauncherTable() {
  dialoglaunchers::Launchers& table = dialoglaunchers::Table();
  table.ShowCertView = &ShowCertView;
  table.ShowComParmConfig = &ShowComParmConfig;
  table.ShowModifyLoginName = &ShowModifyLoginName;
  table.ShowOnlinePwdModify = &ShowOnlinePwdModify;
  table.ShowIDCardPwdModify = &ShowIDCardPwdModify;
  table.ShowContactTip = &ShowContactTipDialog;
  table.ShowOnlineLogin = &ShowOnlineLoginDialog;
#if !QV_EDITION_V1
  table.ShowOfflineLogin = &ShowOfflineLoginDialog;
#endif
}

}  // namespace launchers
