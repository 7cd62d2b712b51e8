// The certificate viewer drawn by the view in its initial state (before its after-show step
// reads the card): every control has its widget, the tabs, list columns and buttons show their
// Chinese texts as characters, each fitting its control, and a screenshot is written to the
// test's output folder; on code pages 936, 950 and 437.
#include <string>

#include "components/qvbitbtn.h"
#include "components/qvspeedbutton.h"
#include "dialogs/certview.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"
#include "vcl/comctrls.h"

namespace viewtest {
namespace {

class CertViewViewTest : public InstalledViewFixture {};

TEST_F(CertViewViewTest, EveryControlIsDrawnWithItsTexts) {
  ASSERT_TRUE(initialised_);
  TCertViewFrm* form = vcl::Create<TCertViewFrm>(vcl::Application, true);
  QWidget* window = ShowDialog(form, "证书查看");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->StatusBtn)), U("状态查看[&S]"));
  EXPECT_EQ(Shown(W(form->OkBtn)), U("退出[&X]"));
  EXPECT_TRUE(Screenshot(window, "certview.png"));
  delete form;
  Settle();

  for (const unsigned codePage : {platform::kCodePageBig5, platform::kCodePageUs}) {
    ExpectDialogsDrawn(
        {{"certview.png", [] { return vcl::Create<TCertViewFrm>(vcl::Application, true); }, "证书查看",
          "StatusBtn", "状态查看[&S]", "憑證檢視", "狀態檢視[&S]", "View certificate", "State[&S]"}},
        codePage);
  }
}

}  // namespace
}  // namespace viewtest
