// The dialogs' layout helpers in both editions: QVBase places the library's components,
// QVBaseV1 the class library's plain controls, each with its design text in GBK.
#include "dialogs/layout.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/hexbytes.h"
#include "vcl/forms.h"

namespace {

// Each test gets a fresh 300×300 form with no owner, deleted in the destructor; every helper below
// is handed form_ as the owner.
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() : form_(new vcl::TForm(nullptr)) { form_->SetBounds(0, 0, 300, 300); }
  ~LayoutTest() override { delete form_; }

  vcl::TForm* form_;
};

// Only ClassName is checked here, so the names, sizes and numbers passed are arbitrary; the
// expected class names switch with QV_EDITION_V1.
TEST_F(LayoutTest, HelpersPlaceTheEditionsControlClasses) {
#if QV_EDITION_V1
  const char* const label = "TLabel";
  const char* const edit = "TEdit";
  const char* const button = "TBitBtn";
  const char* const flat = "TSpeedButton";
  const char* const check = "TCheckBox";
#else
  const char* const label = "TQVLabel";
  const char* const edit = "TQVEdit";
  const char* const button = "TQVBitBtn";
  const char* const flat = "TQVSpeedButton";
  const char* const check = "TQVCheckBox";
#endif
  EXPECT_EQ(layout::Label(form_, form_, "L", "", 0, 0)->ClassName(), label);
  EXPECT_EQ(layout::PasswordEdit(form_, form_, "E", 0, 0, 50, 8, 1, 0)->ClassName(), edit);
  EXPECT_EQ(layout::Button(form_, form_, "B", "", 0, 0, 68, 22, 1)->ClassName(), button);
  EXPECT_EQ(layout::FlatButton(form_, form_, "F", "", nullptr, 0, 0, 20, 20)->ClassName(), flat);
  EXPECT_EQ(layout::Box<layout::TCheckBox>(form_, form_, "C", "", 0, 0, 50, 1, 2)->ClassName(), check);
}

// The group box is the parent of the label, edit and radio button, while form_ stays their owner,
// so owner and parent are checked separately.
TEST_F(LayoutTest, ControlsTakeTheirPlaceOwnerParentAndGbkDesignText) {
  auto* group = layout::Place<layout::TGroupBox>(form_, form_, "Grp", 11, 47, 404, 185);
  auto* label = layout::FixedLabel(form_, group, "Lb", "密码:", 243, 155, 52, 12);
  // The arguments traced by the checks below are 296 as Left, 30 as MaxLength and 11020108 as
  // HelpContext.
  auto* edit = layout::PasswordEdit(form_, group, "PwdEd", 296, 150, 97, 30, 11020108, 7);
  auto* box =
      layout::Box<layout::TRadioButton>(form_, group, "Rb", "用户手工配置", 230, 27, 162, 11020102, 1);
  auto* flat = layout::FlatButton(form_, form_, "Sb", "通讯", "设置", 1, 2, 30, 20);

  // The raw bytes are compared rather than GbkText's result, so this check does not rest on the
  // conversion helper it shares with the later ones.
  EXPECT_EQ(testsupport::Hex(label->Caption()), "c3 dc c2 eb 3a");  // 密码:
  EXPECT_EQ(label->Owner(), form_);
  EXPECT_EQ(label->Parent(), group);
  // A label with AutoSize off keeps the 52×12 passed in rather than fitting its text.
  EXPECT_FALSE(label->AutoSize());
  EXPECT_EQ(label->Width(), 52);
  EXPECT_EQ(label->Height(), 12);

  EXPECT_EQ(edit->Parent(), group);
  EXPECT_EQ(edit->Left(), 296);
  EXPECT_EQ(edit->MaxLength(), 30);
  EXPECT_EQ(edit->PasswordChar(), '*');
  EXPECT_EQ(edit->HelpContext(), 11020108);

  EXPECT_EQ(box->Caption(), platform::GbkText("用户手工配置"));
  EXPECT_EQ(box->HelpContext(), 11020102);
  // The fourth argument, "设置", becomes the hint, also stored in GBK.
  EXPECT_TRUE(flat->Flat());
  EXPECT_EQ(flat->Hint(), platform::GbkText("设置"));
}

}  // namespace
