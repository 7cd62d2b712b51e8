// Every dialog of the library as a person sees and uses it, on code pages 936, 950 and 437: its
// texts fit their controls and no other control stands on them, the controls the model disables
// are drawn disabled, Tab shows the focus at every tab stop; a screenshot of each with the
// focus on its first button. The online login's switch shows the hand cursor and the finger
// picture beside it; a button's accelerator, pressed with Alt in the window, clicks it.
#include "dialogs/idcardpwdmodify.h"
#include "dialogs/onlinelogin.h"
#include "platform/codepage.h"
#include "tests/view/useddialogs.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class DialogsLookTest : public SecureFieldsViewFixture {
 protected:
  DialogsLookTest() { SetSampleServerList(); }
};

TEST_F(DialogsLookTest, EveryDialogFitsShowsDisabledControlsAndTheFocusOnEveryCodePage) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5, platform::kCodePageUs}) {
    ExpectDialogsUsable(UsedDialogs(), codePage, true);
  }
}

TEST_F(DialogsLookTest, TheLoginSwitchShowsTheHandAndTheFingerAndAltPressesAButton) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  TOnlineLoginFrm* login = vcl::Create<TOnlineLoginFrm>(vcl::Application);
  ASSERT_NE(ShowDialog(login, ""), nullptr);
  ExpectTheSwitchShowsItCanBeClicked(login);
  delete login;
  Settle();

  TIDCardPwdModifyFrm* form = vcl::Create<TIDCardPwdModifyFrm>(vcl::Application);
  ASSERT_NE(ShowDialog(form, ""), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(form->ModalResult(), vcl::mrCancel);  // Cancel[&C]
  EXPECT_EQ(vcl::Screen->ActiveControl(), form->oldPwdEd);
  delete form;
}

}  // namespace
}  // namespace viewtest
