// The change dialogs, the contact tip and the offline login dialog drawn by the view: on a whole
// installation (the language database's form texts), every control of each dialog has its
// widget, its Chinese texts are drawn as characters and fit their controls, and a screenshot of
// each dialog in its initial state is written to the test's output folder.
#include <functional>
#include <string>
#include <vector>

#include "components/qvlabel.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/offlinelogin.h"
#include "dialogs/onlinepwdmodify.h"
#include "platform/codepage.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class ChangeDialogsViewTest : public InstalledViewFixture {};

TEST_F(ChangeDialogsViewTest, EveryControlIsDrawnWithItsTexts) {
  ASSERT_TRUE(initialised_);
  ExpectDialogsDrawn({
      {"modifyloginname.png", [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, "demo"); },
       "修改用户名", "Label4", "确认新用户名:"},
      {"onlinepwdmodify.png", [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); },
       " 修改联机登录密码 ", "Label1", "在此修改联机登录密码"},
      {"idcardpwdmodify.png", [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); },
       "修改数字证书卡密码", "confNewPwdLb", "确认新密码:"},
      {"contacttip.png",
       [] { return vcl::Create<TContactTipFrm>(vcl::Application, platform::GbkText("演示用户(carddemo)")); },
       "关联数字证书卡提示", "Label1", "批准步骤:"},
      {"offlinelogin.png", [] { return vcl::Create<TOfflineLoginFrm>(vcl::Application); }, "脱机登录",
       "ICPWLb", "证书卡密码:"},
  });
}

// The contact tip's notice names the user and login name in the drawn text.
TEST_F(ChangeDialogsViewTest, TheContactTipDrawsItsNoticeWithTheUser) {
  ASSERT_TRUE(initialised_);
  TContactTipFrm* tip =
      vcl::Create<TContactTipFrm>(vcl::Application, platform::GbkText("演示用户(carddemo)"));
  tip->Show();
  Settle();
  EXPECT_TRUE(Shown(W(tip->NoteLb)).contains(U("演示用户(carddemo)"))) << Shown(W(tip->NoteLb)).toStdString();
  delete tip;
}

}  // namespace
}  // namespace viewtest
