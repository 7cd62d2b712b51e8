// The earlier edition's edit: its check without argument and without length limits, its four
// cancel names, and entering and leaving, where only a text that passed is completed.
#include "components/qvedit.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/components/editfixture.h"

namespace {

using testsupport::EditFixture;

// The text Balloon() gives when no balloon is shown.
const std::string kNone = "(none)";

// The cases expect 12 letters to pass under a maximum of 10, since this check has no length limit.
// Here "CancelBtn" is refused like any other name, while "btnClose", "ExitBtn" and "xCLOSEBTNx"
// pass. An empty text that may not be empty is refused with "ed01" rather than "noempty".
TEST_F(EditFixture, CheckOfTheEarlierEdit) {
  const struct {
    const char* name;
    std::string text;
    TTextType type = ttAny;
    int maxLength = 0;
    bool canBeEmpty = true;
    bool visible = true;
    const char* focus = "OkBtn";
    bool result = true;
    std::string balloon = kNone;
  } cases[] = {
      {.name = "hidden", .text = "", .canBeEmpty = false, .visible = false},
      {.name = "empty", .text = "", .canBeEmpty = false, .result = false, .balloon = Message("ed01")},
      {.name = "empty may be", .text = "", .type = ttDate},
      {.name = "no length limits", .text = "abcdefghijkl", .maxLength = 10},
      {.name = "bad date", .text = "x", .type = ttDate, .result = false, .balloon = Message("ed10")},
      {.name = "CancelBtn is no cancel name here",
       .text = "x",
       .type = ttDate,
       .focus = "CancelBtn",
       .result = false,
       .balloon = Message("ed10")},
      {.name = "btnClose", .text = "x", .type = ttDate, .focus = "btnClose"},
      {.name = "ExitBtn", .text = "", .canBeEmpty = false, .focus = "ExitBtn"},
      {.name = "xCLOSEBTNx", .text = "x", .type = ttDate, .focus = "xCLOSEBTNx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit_->SetVisible(true);
    Leave(edit_);
    cancel_->SetName(c.focus == std::string("OkBtn") ? "CancelBtn" : c.focus);
    (c.focus == std::string("OkBtn") ? static_cast<vcl::TWinControl*>(ok_) : cancel_)->SetFocus();
    edit_->SetText(c.text);
    edit_->SetTextType(c.type);
    edit_->SetMaxLength(c.maxLength);
    edit_->SetCanBeEmpty(c.canBeEmpty);
    edit_->SetVisible(c.visible);
    HideBalloon();
    // Check takes no argument in this edition, so there is no required flag to relax an empty
    // refusal.
    EXPECT_EQ(edit_->Check(), c.result);
    EXPECT_EQ(Balloon(), c.balloon);
  }
}

TEST_F(EditFixture, EnterAndExitOfTheEarlierEdit) {
  std::string exited;
  // Only the exit is recorded; the text after entering is read from the edit itself.
  edit_->OnExit = [&](vcl::TObject*) { exited = edit_->Text(); };
  const struct {
    TTextType type;
    int maxLength;
    std::string text;
    std::string afterEnter;
    // On entering, a currency edit gets a maximum length of 16 when it had 0 or more than 16 (0
    // and 20 both become 16); 15 and 1 are kept, and other types keep 0.
    int maxLengthAfterEnter;
    std::string afterExit;
    std::string balloon = kNone;
    bool canBeEmpty = true;
  } cases[] = {
      {ttCurrency, 0, " 1,234.5 ", "1234.5", 16, "1,234.50"},
      {ttCurrency, 15, "abc", "0", 15, "0.00"},
      {ttCurrency, 1, "", "", 1, ""},
      {ttCurrency, 20, "7", "7", 16, "7.00"},
      // Refused: kept as it is.
      {ttCurrency, 0, "-1234567.891", "-1234567.891", 16, "-1234567.891", Message("ed12")},
      {ttAny, 0, " x ", " x ", 0, " x "},
      {ttPercent, 0, "12.5", "12.5", 0, "12.5%"},
      {ttPercent, 0, "", "", 0, "%"},
      {ttPercent, 0, "1x", "1x", 0, "1x", Message("ed18")},
      {ttPercent, 0, "", "", 0, "", Message("ed01"), false},  // checked on every exit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Leave(edit_);
    edit_->SetTextType(c.type);
    edit_->SetMaxLength(c.maxLength);
    edit_->SetCanBeEmpty(c.canBeEmpty);
    edit_->SetText(c.text);
    HideBalloon();
    edit_->SetFocus();
    EXPECT_EQ(edit_->Text(), c.afterEnter);
    EXPECT_EQ(edit_->MaxLength(), c.maxLengthAfterEnter);
    ok_->SetFocus();
    EXPECT_EQ(edit_->Text(), c.afterExit);
    EXPECT_EQ(exited, c.afterExit);
    EXPECT_EQ(Balloon(), c.balloon);
    EXPECT_EQ(edit_->Focused(), c.balloon != kNone);
  }
}

// The earlier edit derives directly from TCustomEdit and has EditName where QVBase has CtrlName.
TEST_F(EditFixture, TheEarlierEditAsMade) {
  TQVEdit edit(nullptr);
  EXPECT_EQ(edit.ClassParent()->ClassName(), "TCustomEdit");
  EXPECT_EQ(edit.Height(), 22);
  EXPECT_EQ(edit.Language(), ltGB);
  EXPECT_TRUE(edit.CanBeEmpty());
  EXPECT_EQ(edit.EditName(), "");
  edit.SetEditName("AmountEd");
  EXPECT_EQ(edit.EditName(), "AmountEd");
}

}  // namespace
