// The communication settings dialog drawn by the view: on a whole installation (the language
// database's form texts, the scripted bank's server list), every control of the dialog has its
// widget, its Chinese texts are drawn as characters and fit their controls, and a screenshot of
// the dialog in its initial state is written to the test's output folder; the same on code page
// 950 with its Traditional texts and on 437 with its English ones.

#include <string>

#include "components/qvcheckbox.h"
#include "components/qvcomboboxex.h"
#include "components/qvgroupbox.h"
#include "components/qvlabel.h"
#include "components/qvradiobutton.h"
#include "dialogs/comparmcfg.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class ComParmCfgViewTest : public InstalledViewFixture {
 protected:
  ComParmCfgViewTest() { SetSampleServerList(); }
};

TEST_F(ComParmCfgViewTest, EveryControlIsDrawnWithItsTexts) {
  ASSERT_TRUE(initialised_);
  TComParmCfgFrm* form = vcl::Create<TComParmCfgFrm>(vcl::Application, false);
  QWidget* window = ShowDialog(form, "通讯参数设置");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->lbServers)), U("服务器:"));
  EXPECT_EQ(Shown(W(form->ProxyGrp)), U(" 代理服务器参数 "));
  EXPECT_EQ(Shown(W(form->AutoRbtn)), U("系统自动检测（推荐）"));
  EXPECT_EQ(Shown(W(form->VerifyChk)), U("代理服务器需要身份认证"));
  EXPECT_EQ(Shown(W(form->cbxServers)), U("演示服务器"));
  EXPECT_TRUE(Screenshot(window, "comparmcfg.png"));
  delete form;
}

TEST_F(ComParmCfgViewTest, EveryTextFitsOn950And437) {
  ASSERT_TRUE(initialised_);
  const auto make = [] { return vcl::Create<TComParmCfgFrm>(vcl::Application, false); };
  ExpectDialogsDrawn({{"comparmcfg.png", make, "", "Label4", nullptr, "通訊參數設定", "埠號:"}},
                     platform::kCodePageBig5);
  ExpectDialogsDrawn({{"comparmcfg.png", make, "", "AutoRbtn", nullptr, nullptr, nullptr,
                       "Communication settings", "Automatic (recommended)"}},
                     platform::kCodePageUs);
}

}  // namespace
}  // namespace viewtest
