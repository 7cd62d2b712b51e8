// The earlier edition's online login dialog drawn by the view in its initial state (before its
// after-show step prepares the connection), in the card view and the password-only view: its
// plain controls and secure fields each have their widget (the secure fields as empty password
// entries), the texts are drawn as characters and fit their controls, there is no settings
// button, the password-only view moves the buttons up, and a screenshot of each view is written
// to the test's output folder; on code pages 950 and 437 the same literal GBK texts read as the
// same Chinese and fit their controls. The password typed into the secure field reaches the field;
// Chinese typed into the name box reaches the model as GBK, the box's texts, on every code page.
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "components/qvshieldpad.h"
#include "dialogs/onlinelogin.h"
#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/view/viewfixture.h"
#include "vcl/application.h"

namespace viewtest {
namespace {

class V1OnlineLoginViewTest : public SecureFieldsViewFixture {};

TEST_F(V1OnlineLoginViewTest, BothViewsAreDrawnWithoutTheSettingsButton) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  TOnlineLoginFrm* form = vcl::Create<TOnlineLoginFrm>(vcl::Application);
  QWidget* window = ShowDialog(form, "联机登录");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shown(W(form->LgnTyp)), U("切换到：非证书卡登录"));
  EXPECT_EQ(Shown(W(form->LgnNamLb)), U("用户名:"));
  EXPECT_EQ(Shown(W(form->LgnPwdLb)), U("登录密码:"));
  EXPECT_EQ(Shown(W(form->IccPwdLb)), U("卡密码:"));
  EXPECT_EQ(Shown(W(form->LoginBtn)), U("登录[&L]"));
  EXPECT_EQ(Shown(W(form->ExitBtn)), U("退出[&X]"));
  EXPECT_EQ(form->FindComponent("btnCommConfig"), nullptr);
  for (const TQVShieldpad* field : {form->LgnPwdEd, form->IccPwdEd}) {
    ASSERT_NE(Entry(field), nullptr) << field->Name();
    EXPECT_EQ(Entry(field)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Entry(field)->text(), QString());
    EXPECT_TRUE(Entry(field)->isVisible());
  }
  EXPECT_EQ(W(form->LoginBtn)->y(), 114);
  EXPECT_TRUE(Screenshot(window, "onlinelogin_v1.png"));

  // The password-only view: the buttons 25 higher.
  form->SetLoginTypeView(false);
  Settle();
  EXPECT_EQ(Shown(W(form->LgnTyp)), U("切换到：证书卡登录"));
  EXPECT_FALSE(Entry(form->IccPwdEd)->isVisible());
  EXPECT_FALSE(W(form->IccPwdLb)->isVisible());
  EXPECT_EQ(W(form->LoginBtn)->y(), 89);
  EXPECT_EQ(W(form->ExitBtn)->y(), 89);
  ExpectEveryTextFits(form);
  EXPECT_TRUE(Screenshot(window, "onlinelogin_password_v1.png"));

  // The sample's password typed into the dialog's password field.
  QTest::mouseClick(W(form->LgnPwdEd), Qt::LeftButton);
  QTest::keyClicks(W(form->LgnPwdEd), "31415926");
  EXPECT_EQ(form->LgnPwdEd->Value(), "31415926");
  EXPECT_EQ(Entry(form->LgnPwdEd)->text(), QString(8, QLatin1Char('*')));
  delete form;
}

TEST_F(V1OnlineLoginViewTest, BothViewsReadAsTheirChineseAndFitOn950And437) {
  ASSERT_TRUE(initialised_);
  ASSERT_TRUE(registered_);
  for (const unsigned codePage : {platform::kCodePageBig5, platform::kCodePageUs}) {
    SCOPED_TRACE(codePage);
    const testsupport::CodePageScope page(codePage);
    TOnlineLoginFrm* form = vcl::Create<TOnlineLoginFrm>(vcl::Application);
    QWidget* window = ShowDialog(form, "联机登录");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Shown(W(form->LgnTyp)), U("切换到：非证书卡登录"));
    EXPECT_EQ(Shown(W(form->LgnNamLb)), U("用户名:"));
    EXPECT_EQ(Shown(W(form->LoginBtn)), U("登录[&L]"));
    EXPECT_TRUE(Screenshot(window, ShotName("onlinelogin_v1.png", codePage).c_str()));
    form->SetLoginTypeView(false);
    Settle();
    EXPECT_EQ(Shown(W(form->LgnTyp)), U("切换到：证书卡登录"));
    ExpectEveryTextFits(form);
    EXPECT_TRUE(Screenshot(window, ShotName("onlinelogin_password_v1.png", codePage).c_str()));
    // A name typed through an input method, as the box's texts are: GBK.
    QTest::mouseClick(W(form->LgnNamCbx), Qt::LeftButton);
    QInputMethodEvent typed;
    typed.setCommitString(U("王小明"));
    QApplication::sendEvent(static_cast<QComboBox*>(W(form->LgnNamCbx))->lineEdit(), &typed);
    EXPECT_EQ(form->LgnNamCbx->Text(), platform::GbkText("王小明"));
    EXPECT_EQ(static_cast<QComboBox*>(W(form->LgnNamCbx))->currentText(), U("王小明"));
    delete form;
    Settle();
  }
}

}  // namespace
}  // namespace viewtest
