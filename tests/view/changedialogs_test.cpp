// The change dialogs, the contact tip and the offline login dialog drawn by the view: on a whole
// installation (the language database's form texts), on code pages 936, 950 and 437, every control
// of each dialog has its widget, its Chinese texts are drawn as characters and fit their controls,
// and a screenshot of each dialog in its initial state is written to the test's output folder.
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
  const std::vector<DrawnDialog> dialogs = {
      {"modifyloginname.png", [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, "demo"); },
       "修改用户名", "Label4", "确认新用户名:", "修改使用者名稱", "確認新名稱:", "Change login name",
       "Repeat new name:"},
      {"onlinepwdmodify.png", [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); },
       " 修改联机登录密码 ", "Label1", "在此修改联机登录密码", " 修改連線登入密碼 ", "在此修改連線登入密碼",
       " Change online password ", "Change the online login password here"},
      {"idcardpwdmodify.png", [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); },
       "修改数字证书卡密码", "confNewPwdLb", "确认新密码:", "修改數位憑證卡密碼",
       "確認新密碼:", "Change certificate card PIN", "Confirm new PIN:"},
      {"contacttip.png",
       [] {
         // The user's name as the language shows it.
         const unsigned codePage = platform::GetACP();
         const char* user = codePage == platform::kCodePageGbk    ? "演示用户(carddemo)"
                            : codePage == platform::kCodePageBig5 ? "演示用戶(carddemo)"
                                                                  : "Demo User(carddemo)";
         return vcl::Create<TContactTipFrm>(vcl::Application, platform::CodePageText(codePage, user));
       },
       "关联数字证书卡提示", "Label1", "批准步骤:", "關聯數位憑證卡提示",
       "批准步驟:", "Certificate card association", "Approval steps:"},
      {"offlinelogin.png", [] { return vcl::Create<TOfflineLoginFrm>(vcl::Application); }, "脱机登录",
       "ICPWLb", "证书卡密码:", "離線登入", "憑證卡密碼:", "Offline login", "Card PIN:"},
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    ExpectDialogsDrawn(dialogs, codePage);
  }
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
