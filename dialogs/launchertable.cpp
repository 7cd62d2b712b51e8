/*
 * Fills the host's launcher table with this edition's dialog launchers during static
 * initialisation, through the unnamed namespace's flag, so the rows are set before the host's
 * first call. Each row is a plain assignment of a function address, so a second Fill writes the
 * same values again.
 */
#include "dialogs/launchertable.h"

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "session/dialoglaunchers.h"

#if !QV_EDITION_V1
#include "dialogs/offlinelogin.h"
#endif

namespace launchertable {

namespace {

// Loading the library fills the table.
[[maybe_unused]] const bool filled = (Fill(), true);

}  // namespace

void Fill() {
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

}  // namespace launchertable
