// The online login dialog drawn by the view in its initial state (before its after-show step
// prepares the connection), in the card view and the password-only view: every control has its
// widget (the secure fields as empty password entries), the Chinese texts are drawn as
// characters and fit their controls, and a screenshot of each view is written to the test's
// output folder; the same with the Traditional texts on code page 950 and the English ones on
// 437. The password typed into the dialog's secure field reaches the field, the entry showing the
// mask.
#include <QLineEdit>
#include <QtTest/QTest>

#include "components/qvlabel.h"
#include "components/qvshieldpad.h"
#include "components/qvspeedbutton.h"
#include "dialogs/onlinelogin.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class OnlineLoginViewTest : public SecureFieldsViewFixture {};

TEST_F(OnlineLoginViewTest, BothViewsAreDrawnWithTheirTextsAndTheSecureFieldsAsPasswordEntries) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  TOnlineLoginFrm* form = vcl::Create<TOnlineLoginFrm>(vcl::Application);
  QWidget* window = ShowDialog(form, "联机登录");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->LgnNamLb)), U("用户名:"));
  EXPECT_EQ(Shown(W(form->LgnPwdLb)), U("登录密码:"));
  EXPECT_EQ(Shown(W(form->IccPwdLb)), U("卡密码:"));
  EXPECT_EQ(Shown(W(form->LoginBtn)), U("登录[&L]"));
  for (const TQVShieldpad* field : {form->LgnPwdEd, form->IccPwdEd}) {
    ASSERT_NE(Entry(field), nullptr) << field->Name();
    EXPECT_EQ(Entry(field)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Entry(field)->text(), QString());
    EXPECT_TRUE(Entry(field)->isVisible());
  }
  EXPECT_TRUE(Screenshot(window, "onlinelogin.png"));

  form->SetLoginTypeView(false);
  Settle();
  EXPECT_EQ(Shown(W(form->LgnTyp)), U("切换到：证书卡登录"));
  EXPECT_FALSE(Entry(form->IccPwdEd)->isVisible());
  EXPECT_FALSE(W(form->IccPwdLb)->isVisible());
  EXPECT_EQ(W(form->LoginBtn)->y(), 100);
  ExpectEveryTextFits(form);
  EXPECT_TRUE(Screenshot(window, "onlinelogin_password.png"));

  // The sample's password typed into the dialog's password field.
  QTest::mouseClick(W(form->LgnPwdEd), Qt::LeftButton);
  QTest::keyClicks(W(form->LgnPwdEd), "31415926");
  EXPECT_EQ(form->LgnPwdEd->Value(), "31415926");
  EXPECT_EQ(Entry(form->LgnPwdEd)->text(), QString(8, QLatin1Char('*')));
  delete form;
}

TEST_F(OnlineLoginViewTest, BothViewsFitTheirTextsOn950And437) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  const struct {
    unsigned codePage;
    const char* title;
    const char* cardSwitch;  // the switch in the design's card view
    const char* name;
    const char* passwordSwitch;  // and in the password-only view
  } cases[] = {
      {platform::kCodePageBig5, "連線登入", "切換到：非證書卡登入", "使用者名稱:", "切換到：證書卡登入"},
      {platform::kCodePageUs, "Online login", "Switch to: password login",
       "Login name:", "Switch to: certificate card login"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codePage);
    const testsupport::CodePageScope page(c.codePage);
    TOnlineLoginFrm* form = vcl::Create<TOnlineLoginFrm>(vcl::Application);
    QWidget* window = ShowDialog(form, c.title);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(W(form->LgnTyp)), U(c.cardSwitch));
    EXPECT_EQ(Shown(W(form->LgnNamLb)), U(c.name));
    EXPECT_TRUE(Screenshot(window, ShotName("onlinelogin.png", c.codePage).c_str()));

    form->SetLoginTypeView(false);
    Settle();
    EXPECT_EQ(Shown(W(form->LgnTyp)), U(c.passwordSwitch));
    ExpectEveryTextFits(form);
    EXPECT_TRUE(Screenshot(window, ShotName("onlinelogin_password.png", c.codePage).c_str()));
    delete form;
    Settle();
  }
}

}  // namespace
}  // namespace viewtest
