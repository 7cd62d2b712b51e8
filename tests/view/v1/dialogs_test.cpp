// The earlier edition's communication settings, change dialogs, contact tip and certificate
// viewer drawn by the view: its plain controls each have their widget, the literal Chinese texts
// are drawn as characters and fit their controls, the settings dialog's Help button stays hidden,
// the viewer shows its exit button alone, and a screenshot of each dialog in its initial state is
// written to the test's output folder. On code page 950 the same literal GBK texts fit their
// controls as drawn there (this edition has no other texts), each with a screenshot of its own;
// on 437 its texts read as code page 437 characters, which are not measured.
#include <functional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QTableView>

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinepwdmodify.h"
#include "platform/codepage.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class V1DialogsViewTest : public InstalledViewFixture {};

TEST_F(V1DialogsViewTest, TheCommunicationSettingsAreDrawnWithoutServerListOrHelp) {
  ASSERT_TRUE(initialised_);
  TComParmCfgFrm* form = vcl::Create<TComParmCfgFrm>(vcl::Application, false);
  QWidget* window = ShowDialog(form, "通讯参数设置");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->ProxyGrp)), U(" 代理服务器参数 "));
  EXPECT_EQ(Shown(W(form->AutoRbtn)), U("系统自动检测（推荐）"));
  EXPECT_EQ(Shown(W(form->VerifyChk)), U("代理服务器需要身份认证"));
  EXPECT_FALSE(W(form->HelpBtn)->isVisible());
  EXPECT_TRUE(W(form->CancelBtn)->isVisible());
  EXPECT_TRUE(Screenshot(window, "comparmcfg_v1.png"));
  delete form;
  Settle();

  ExpectDialogsDrawn(
      {{"comparmcfg_v1.png", [] { return vcl::Create<TComParmCfgFrm>(vcl::Application, false); }, "",
        "ProxyGrp", nullptr}},
      platform::kCodePageBig5);
}

// The change dialogs and the contact tip, whose notice is the literal around its parameter.
TEST_F(V1DialogsViewTest, TheChangeDialogsAndTheContactTipAreDrawnWithTheirTexts) {
  ASSERT_TRUE(initialised_);
  const std::vector<DrawnDialog> dialogs = {
      {"modifyloginname_v1.png", [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, "demo"); },
       "修改用户名", "CurName", "demo"},
      {"onlinepwdmodify_v1.png", [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); },
       " 修改联机登录密码 ", "confNewPwdLb", "确认新密码:"},
      {"idcardpwdmodify_v1.png", [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); },
       "修改数字证书卡密码", "NoteLb", "提示：密码由8位数字组成"},
      {"contacttip_v1.png",
       [] { return vcl::Create<TContactTipFrm>(vcl::Application, platform::GbkText("演示用户(carddemo)")); },
       "关联数字证书卡提示", "NoteLb",
       "您是第一次使用数字证书卡，请通知系统管理员 \"演示用户(carddemo)\" 对您使用该卡进行批准。"
       "批准通过后，您才可以使用该数字证书卡登录岚桥网银系统。"},
  };
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    ExpectDialogsDrawn(dialogs, codePage);
  }
}

TEST_F(V1DialogsViewTest, TheCertificateViewerIsDrawnWithItsExitButtonAlone) {
  ASSERT_TRUE(initialised_);
  TCertViewFrm* form = vcl::Create<TCertViewFrm>(vcl::Application, false);
  QWidget* window = ShowDialog(form, "证书查看");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->OkBtn)), U("退出[&X]"));
  // The field list shows its two columns under their headers.
  auto* list = static_cast<QTableView*>(W(form->DetailLview));
  EXPECT_EQ(list->model()->columnCount(), 2);
  EXPECT_TRUE(list->horizontalHeader()->isVisible());
  for (vcl::TControl* hidden :
       {static_cast<vcl::TControl*>(form->RenewBtn), static_cast<vcl::TControl*>(form->DownloadBtn),
        static_cast<vcl::TControl*>(form->HelpBtn)}) {
    EXPECT_FALSE(W(hidden)->isVisible()) << hidden->Name();
  }
  EXPECT_TRUE(Screenshot(window, "certview_v1.png"));
  delete form;
  Settle();

  ExpectDialogsDrawn({{"certview_v1.png", [] { return vcl::Create<TCertViewFrm>(vcl::Application, false); },
                       "", "OkBtn", nullptr}},
                     platform::kCodePageBig5);
}

}  // namespace
}  // namespace viewtest
