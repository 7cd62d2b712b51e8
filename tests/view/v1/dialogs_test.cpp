// The earlier edition's communication settings, change dialogs, contact tip and certificate
// viewer drawn by the view: its plain controls each have their widget, the literal Chinese texts
// are drawn as characters and fit their controls, the settings dialog's Help button stays hidden,
// the viewer shows its exit button alone, and a screenshot of each dialog in its initial state is
// written to the test's output folder. Its texts are GBK in fonts of the GB2312 character set: on
// code pages 950 and 437 they read as the same Simplified Chinese and fit their controls as on
// 936, each with a screenshot of its own.
#include <functional>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "dialogs/certview.h"
#include "dialogs/comparmcfg.h"
#include "dialogs/contacttip.h"
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/modifyloginname.h"
#include "dialogs/onlinepwdmodify.h"
#include "platform/codepage.h"
#include "sysinfo/messageboxes.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class V1DialogsViewTest : public InstalledViewFixture {
 protected:
  // The dialog as it reads on every code page: its 936 title and text on 950 and 437 too.
  static DrawnDialog Everywhere(DrawnDialog dialog) {
    dialog.big5Title = dialog.englishTitle = dialog.title;
    dialog.big5Text = dialog.englishText = dialog.text;
    return dialog;
  }
};

constexpr unsigned kCodePages[] = {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs};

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

  for (const unsigned codePage : kCodePages) {
    ExpectDialogsDrawn(
        {Everywhere({"comparmcfg_v1.png", [] { return vcl::Create<TComParmCfgFrm>(vcl::Application, false); },
                     "通讯参数设置", "ProxyGrp", " 代理服务器参数 "})},
        codePage);
  }
}

// The change dialogs and the contact tip, whose notice is the literal around its parameter.
TEST_F(V1DialogsViewTest, TheChangeDialogsAndTheContactTipAreDrawnWithTheirTexts) {
  ASSERT_TRUE(initialised_);
  const std::vector<DrawnDialog> dialogs = {
      Everywhere({"modifyloginname_v1.png",
                  [] { return vcl::Create<TModifyLoginNameFrm>(vcl::Application, "demo"); }, "修改用户名",
                  "CurName", "demo"}),
      Everywhere({"onlinepwdmodify_v1.png",
                  [] { return vcl::Create<TOnlinePwdModifyFrm>(vcl::Application, "demo"); },
                  " 修改联机登录密码 ", "confNewPwdLb", "确认新密码:"}),
      Everywhere({"idcardpwdmodify_v1.png", [] { return vcl::Create<TIDCardPwdModifyFrm>(vcl::Application); },
                  "修改数字证书卡密码", "NoteLb", "提示：密码由8位数字组成"}),
      Everywhere({"contacttip_v1.png",
                  [] {
                    return vcl::Create<TContactTipFrm>(vcl::Application,
                                                       platform::GbkText("演示用户(carddemo)"));
                  },
                  "关联数字证书卡提示", "NoteLb",
                  "您是第一次使用数字证书卡，请通知系统管理员 \"演示用户(carddemo)\" 对您使用该卡进行批准。"
                  "批准通过后，您才可以使用该数字证书卡登录岚桥网银系统。"}),
  };
  for (const unsigned codePage : kCodePages) {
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

  for (const unsigned codePage : kCodePages) {
    ExpectDialogsDrawn(
        {Everywhere({"certview_v1.png", [] { return vcl::Create<TCertViewFrm>(vcl::Application, false); },
                     "证书查看", "OkBtn", "退出[&X]"})},
        codePage);
  }
}

// Its message boxes draw its GBK texts as the Chinese they are on every code page, in a box whose
// title (none given) and button are the system's words of the code page's language.
TEST_F(V1DialogsViewTest, ItsMessageBoxesReadAsTheirChineseOnEveryCodePage) {
  ASSERT_TRUE(initialised_);
  struct Case {
    unsigned codePage;
    const char* title;
    const char* ok;
  };
  for (const Case& c :
       {Case{platform::kCodePageGbk, "错误", "确定"}, Case{platform::kCodePageBig5, "錯誤", "確定"},
        Case{platform::kCodePageUs, "Error", "OK"}}) {
    SCOPED_TRACE(c.codePage);
    const testsupport::CodePageScope page(c.codePage);
    WhenModal<QMessageBox>([&c](QMessageBox* box) {
      EXPECT_EQ(box->text(), U("用户登录名不能为空"));
      EXPECT_EQ(box->windowTitle(), U(c.title));
      EXPECT_EQ(box->button(QMessageBox::Ok)->text(), U(c.ok));
      EXPECT_TRUE(Screenshot(box, ShotName("messagebox_v1.png", c.codePage).c_str()));
      box->button(QMessageBox::Ok)->click();
    });
    ShowErrorBox(platform::GbkText("用户登录名不能为空"), "");
  }
}

}  // namespace
}  // namespace viewtest
