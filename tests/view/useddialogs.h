// The library's dialogs as a person meets them, in the edition built: each made in its initial
// state (the online login in both of its views), with the name of its screenshot (an "_v1"
// before ".png" in the earlier edition, which has no offline login); what the online login's
// view switch shows of itself.
#pragma once

#include <QImage>
#include <QLabel>

#include <string>
#include <vector>

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#if !QV_EDITION_V1
#include "dialogs/offlinelogin.h"
#endif
#include "dialogs/onlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {

inline std::vector<UsedDialog> UsedDialogs() {
  const std::string edition = QV_EDITION_V1 ? "_v1" : "";
  const auto shot = [&edition](const char* name) { return std::string(name) + "_focus" + edition + ".png"; };
  std::vector<UsedDialog> dialogs = {
      {shot("onlinelogin"), [] { return vcl::Create<TOnlineLoginFrm>(vcl::Application); }},
      {shot("onlinelogin_password"),
       [] {
         TOnlineLoginFrm* form = vcl::Create<TOnlineLoginFrm>(vcl::Application);
         form->SetLoginTypeView(false);
         return form;
       }},
      {shot("comparmcfg"), [] { return vcl::Create<TComParmCfgFrm>(vcl::Application, false); }},
      {shot("certview"), [] { return vcl::Create<TCertViewFrm>(vcl::Application, true); }},
      {shot("modifyloginname"), [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, "demo"); }},
      {shot("onlinepwdmodify"), [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); }},
      {shot("idcardpwdmodify"), [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); }},
      {shot("contacttip"), [] { return vcl::Create<TContactTipFrm>(vcl::Application, std::string("carddemo")); }},
  };
#if !QV_EDITION_V1
  dialogs.push_back({shot("offlinelogin"), [] { return vcl::Create<TOfflineLoginFrm>(vcl::Application); }});
#endif
  return dialogs;
}

// The online login's view switch shows the hand cursor, and the finger picture beside it lets the
// form show through its background.
inline void ExpectTheSwitchShowsItCanBeClicked(const TOnlineLoginFrm* login) {
  EXPECT_EQ(qvview::WidgetOf(login->LgnTyp)->cursor().shape(), Qt::PointingHandCursor);
  const auto* finger = qobject_cast<QLabel*>(qvview::WidgetOf(login->FingerImg));
  ASSERT_NE(finger, nullptr);
  const QImage picture = finger->pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(18, 18));
  EXPECT_EQ(picture.pixelColor(0, 17).alpha(), 0);
  EXPECT_EQ(picture.pixelColor(9, 9).alpha(), 255);
}

}  // namespace viewtest
