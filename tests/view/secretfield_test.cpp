// The secure field (TQVShieldpad over the secure field's stand-in) drawn by the view as a password
// entry: keys a person types into its widget reach the field's Value through the model's key
// route and the field's own rule (backspace, the limit, a double-byte character), while the
// widget shows only as many mask characters as the field holds and never the characters.
#include <QLineEdit>
#include <QtTest/QTest>

#include "components/qvshieldpad.h"
#include "outside/qvsafelib/qvsafelib.h"
#include "platform/codepage.h"
#include "platform/com.h"
#include "platform/comserver.h"
#include "platform/registry.h"
#include "tests/support/codepagescope.h"
#include "tests/support/tempdir.h"
#include "tests/view/viewfixture.h"
#include "vcl/stdctrls.h"

namespace viewtest {
namespace {

class SecretFieldViewTest : public ViewFixture {
 protected:
  SecretFieldViewTest() {
    platform::SetRegistryFile(dir_.File("registry.reg"));
    EXPECT_EQ(platform::CoInitialize(nullptr), platform::S_OK);
    EXPECT_EQ(platform::RegisterInprocServer(qvsafelib::kProgId, qvsafelib::kFieldClass, QV_QVSAFELIB),
              platform::S_OK);
    form_ = new vcl::TForm(nullptr);
    form_->SetBounds(100, 100, 300, 120);
    neighbour_ = new vcl::TEdit(form_);
    neighbour_->SetName("Neighbour");
    neighbour_->SetParent(form_);
    neighbour_->SetBounds(10, 10, 150, 21);
    pad_ = new TQVShieldpad(form_);
    pad_->SetName("Pad");
    pad_->SetParent(form_);
    pad_->SetBounds(10, 40, 154, 20);
    pad_->SetMaxLength(8);
  }
  ~SecretFieldViewTest() override {
    delete form_;
    Settle();
    platform::CoUninitialize();
    platform::SetRegistryFile("");
  }

  QLineEdit* Entry() const { return qobject_cast<QLineEdit*>(W(pad_)); }

  // The entry shows count mask characters and holds nothing of the secret; the model neither.
  void ExpectMask(int count) const {
    EXPECT_EQ(pad_->SecretLength(), count);
    EXPECT_EQ(Entry()->text(), QString(count, QLatin1Char('*')));
    EXPECT_EQ(pad_->Text(), "");
    EXPECT_EQ(neighbour_->Text(), "");
  }

  testsupport::TempDir dir_;
  vcl::TForm* form_ = nullptr;
  vcl::TEdit* neighbour_ = nullptr;
  TQVShieldpad* pad_ = nullptr;
};

TEST_F(SecretFieldViewTest, TypedKeysReachTheFieldAndTheEntryShowsOnlyTheMask) {
  testsupport::CodePageScope gbk(936);
  form_->Show();
  Settle();
  ASSERT_NE(Entry(), nullptr);
  EXPECT_EQ(Entry()->echoMode(), QLineEdit::Password);
  ExpectMask(0);

  QTest::mouseClick(W(pad_), Qt::LeftButton);
  EXPECT_TRUE(pad_->Focused());
  QTest::keyClicks(W(pad_), "3141");
  EXPECT_EQ(pad_->Value(), "3141");
  ExpectMask(4);

  QTest::keyClick(W(pad_), Qt::Key_Backspace);
  EXPECT_EQ(pad_->Value(), "314");
  ExpectMask(3);

  // A double-byte character as an input method commits it, then past the limit of eight
  // nothing is kept.
  QTest::sendKeyEvent(QTest::Click, W(pad_), Qt::Key_unknown, U("密"), Qt::NoModifier);
  QTest::keyClicks(W(pad_), "59265358");
  EXPECT_EQ(pad_->Value(), platform::GbkText("314密5926"));
  ExpectMask(8);

  // A lower limit set by the program cuts the field, and the mask follows.
  pad_->SetMaxLength(2);
  EXPECT_EQ(pad_->Value(), "31");
  ExpectMask(2);

  // Tab leaves the field through the model's dialog keys; the field keeps its value.
  QTest::keyClick(W(pad_), Qt::Key_Tab);
  EXPECT_TRUE(neighbour_->Focused());
  EXPECT_EQ(pad_->Value(), "31");
  ExpectMask(2);
}

}  // namespace
}  // namespace viewtest
