// The typed edit played by a user on a modal form: what is reported as a change, and what
// leaving the edit for a cancel-named or another button does.
#include "components/qvedit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/components/editfixture.h"
#include "tests/support/scripted_user.h"
#include "vcl/input.h"

namespace {

// A name the edition takes for a control that ends the dialog.
constexpr const char* kCancelName = QV_EDITION_V1 ? "BtnClose" : "CancelBtn";

class EditUserTest : public testsupport::EditFixture {
 protected:
  EditUserTest() {
    form_->Hide();
    cancel_->SetName(kCancelName);
    cancel_->SetModalResult(vcl::mrCancel);
    ok_->SetModalResult(vcl::mrOk);
    ok_->OnClick = [this](vcl::TObject*) { ++okClicks_; };
    edit_->OnChange = [this](vcl::TObject*) { ++changes_; };
  }

  testsupport::ScriptedUser user_;
  int okClicks_ = 0;
  int changes_ = 0;
};

TEST_F(EditUserTest, TypingIsReportedAndSettingTheTextIsNot) {
  edit_->SetTextType(ttDate);
  edit_->SetText("set in code");
  EXPECT_EQ(changes_, 0);
  user_.Expect("TForm", [this](vcl::TCustomForm&) {
    vcl::user::Type(edit_, "12");
    EXPECT_EQ(changes_, 2);
    edit_->SetText("34");
    EXPECT_EQ(changes_, 2);
    vcl::user::Click(cancel_);  // not a date, but leaving for the cancel button says nothing
  });
  EXPECT_EQ(form_->ShowModal(), vcl::mrCancel);
  EXPECT_EQ(Balloon(), "(none)");
}

TEST_F(EditUserTest, LeavingABadAmountForOkTakesTheFocusBackAndLosesTheClick) {
  edit_->SetTextType(ttCurrency);
  user_.Expect("TForm", [this](vcl::TCustomForm& form) {
    vcl::user::Type(edit_, "1.234");
    vcl::user::Click(ok_);
    EXPECT_EQ(Balloon(), Message("ed12"));
    EXPECT_TRUE(edit_->Focused());
    EXPECT_EQ(okClicks_, 0);
    EXPECT_EQ(form.ModalResult(), 0);
    // QVBase gives the refused amount its display form all the same; the earlier edition keeps it.
    EXPECT_EQ(edit_->Text(), QV_EDITION_V1 ? "1.234" : "1.23");
    vcl::user::Click(cancel_);
  });
  EXPECT_EQ(form_->ShowModal(), vcl::mrCancel);
}

TEST_F(EditUserTest, AGoodAmountLeavesForOk) {
  edit_->SetTextType(ttCurrency);
  user_.Expect("TForm", [this](vcl::TCustomForm&) {
    vcl::user::Type(edit_, "1234.5");
    vcl::user::Click(ok_);
  });
  EXPECT_EQ(form_->ShowModal(), vcl::mrOk);
  EXPECT_EQ(okClicks_, 1);
  EXPECT_EQ(edit_->Text(), "1,234.50");
  EXPECT_EQ(Balloon(), "(none)");
}

TEST_F(EditUserTest, BindingToMaps) {
  edit_->SetText("100");
  STLUtil::StringMap map;
  edit_->Get(map);
  EXPECT_TRUE(map.empty());  // unbound
  edit_->SetDataField("AMOUNT");
  edit_->Get(map);
  EXPECT_EQ(map, (STLUtil::StringMap{{"AMOUNT", "100"}}));
  STLUtil::StringMap other{{"OTHER", "x"}};
  edit_->Set(other);
  EXPECT_EQ(edit_->Text(), "");
  EXPECT_EQ(other, (STLUtil::StringMap{{"AMOUNT", ""}, {"OTHER", "x"}}));
  edit_->Set("typed");
  EXPECT_EQ(edit_->GetStr(), "typed");
}

}  // namespace
