// The earlier edition's dialogs as a person sees and uses them: on code pages 936 and 950 their
// texts fit their controls and no other control stands on them; on 936, 950 and 437 the
// controls the model disables are drawn disabled and Tab shows the focus at every tab stop
// (its GBK texts read as code page 437 characters there, which are not measured); a screenshot
// of each with the focus on its first button. The online login's switch shows the hand cursor
// and the finger picture; Alt with the letter of its plain speed button clicks it.
#include "dialogs/onlinelogin.h"
#include "platform/codepage.h"
#include "tests/view/useddialogs.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class V1DialogsLookTest : public SecureFieldsViewFixture {};

TEST_F(V1DialogsLookTest, EveryDialogFitsShowsDisabledControlsAndTheFocusOnEveryCodePage) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  ExpectDialogsUsable(UsedDialogs(), platform::kCodePageGbk, true);
  ExpectDialogsUsable(UsedDialogs(), platform::kCodePageBig5, true);
  ExpectDialogsUsable(UsedDialogs(), platform::kCodePageUs, false);  // its GBK texts read as 437 characters
}

TEST_F(V1DialogsLookTest, TheLoginSwitchShowsTheHandAndTheFingerAndAltClicksASpeedButton) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  TOnlineLoginFrm* login = vcl::Create<TOnlineLoginFrm>(vcl::Application);
  ASSERT_NE(ShowDialog(login, ""), nullptr);
  ExpectTheSwitchShowsItCanBeClicked(login);

  // 退出[&X]: the plain speed button, which takes no focus, clicks.
  bool exited = false;
  login->ExitBtn->OnClick = [&exited](vcl::TObject*) { exited = true; };
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(exited);
  delete login;
}

}  // namespace
}  // namespace viewtest
