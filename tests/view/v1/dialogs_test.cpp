// The earlier edition's communication settings, password and certificate viewer dialogs drawn by
// the view: its plain controls each have their widget, the literal Chinese texts are drawn as
// characters, the settings dialog's Help button stays hidden, the viewer shows its exit button
// alone, and a screenshot of each dialog in its initial state is written to the test's output
// folder.
#include <functional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QTableView>

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/onlinepwdmodify.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class V1DialogsViewTest : public InstalledViewFixture {};

TEST_F(V1DialogsViewTest, TheCommunicationSettingsAreDrawnWithoutServerListOrHelp) {
  ASSERT_TRUE(initialised_);
  TComParmCfgFrm* form = vcl::Create<TComParmCfgFrm>(vcl::Application, false);
  form->Show();
  Settle();
  QWidget* window = W(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window).startsWith(U("通讯参数设置"))) << Shown(window).toStdString();
  ExpectEveryControlDrawn(form);
  EXPECT_EQ(Shown(W(form->ProxyGrp)), U(" 代理服务器参数 "));
  EXPECT_EQ(Shown(W(form->AutoRbtn)), U("系统自动检测（推荐）"));
  EXPECT_EQ(Shown(W(form->VerifyChk)), U("代理服务器需要身份认证"));
  EXPECT_FALSE(W(form->HelpBtn)->isVisible());
  EXPECT_TRUE(W(form->CancelBtn)->isVisible());
  EXPECT_TRUE(Screenshot(window, "comparmcfg_v1.png"));
  delete form;
}

TEST_F(V1DialogsViewTest, ThePasswordDialogIsDrawnWithItsTexts) {
  ASSERT_TRUE(initialised_);
  TOnlinePwdModifyFrm* form = vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo");
  form->Show();
  Settle();
  QWidget* window = W(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window).startsWith(U(" 修改联机登录密码 "))) << Shown(window).toStdString();
  ExpectEveryControlDrawn(form);
  EXPECT_EQ(Shown(W(form->confNewPwdLb)), U("确认新密码:"));
  EXPECT_TRUE(Screenshot(window, "onlinepwdmodify_v1.png"));
  delete form;
}

TEST_F(V1DialogsViewTest, TheCertificateViewerIsDrawnWithItsExitButtonAlone) {
  ASSERT_TRUE(initialised_);
  TCertViewFrm* form = vcl::Create<TCertViewFrm>(vcl::Application, false);
  form->Show();
  Settle();
  QWidget* window = W(form);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window).startsWith(U("证书查看"))) << Shown(window).toStdString();
  ExpectEveryControlDrawn(form);
  EXPECT_EQ(Shown(W(form->OkBtn)), U("退出[&X]"));
  // The field list shows its two columns under their headers.
  auto* list = static_cast<QTableView*>(W(form->DetailLview));
  EXPECT_EQ(list->model()->columnCount(), 2);
  EXPECT_TRUE(list->horizontalHeader()->isVisible());
  for (vcl::TControl* hidden : {static_cast<vcl::TControl*>(form->RenewBtn), static_cast<vcl::TControl*>(form->DownloadBtn),
                                static_cast<vcl::TControl*>(form->HelpBtn)}) {
    EXPECT_FALSE(W(hidden)->isVisible()) << hidden->Name();
  }
  EXPECT_TRUE(Screenshot(window, "certview_v1.png"));
  delete form;
}

}  // namespace
}  // namespace viewtest
