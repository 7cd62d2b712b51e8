// QVBase's typed edits: the check with its length limits, entering and leaving, the binding to
// records, CheckAllEditOnForm; TQVLabeledEdit behaves as TQVEdit does, and the memo and the rich
// edit check as it does (their own behaviour: qvmemo_test.base.cpp).
#include "components/qvedit.h"

#include <gtest/gtest.h>

#include <string>

#include "components/qvlabelededit.h"
#include "components/qvlistedit.h"
#include "components/qvmemo.h"
#include "components/qvpanel.h"
#include "components/qvrichedit.h"
#include "platform/codepage.h"
#include "tests/components/editfixture.h"

namespace {

using testsupport::EditFixture;

// The text Balloon() gives when no balloon is shown; every case that expects no refusal compares
// against it.
const std::string kNone = "(none)";

// One row of the check table. The defaults describe a shown, enabled edit that may be empty,
// checked with required true while OkBtn holds the focus, and expected to pass without a balloon.
struct CheckCase {
  const char* name;
  std::string text;
  TTextType type = ttAny;
  int maxLength = 0;
  int32_t minLength = 0;
  bool canBeEmpty = true;
  bool required = true;
  bool visible = true;
  bool enabled = true;
  const char* focus = "OkBtn";  // the control that holds the focus when the check runs
  bool result = true;
  std::string balloon = kNone;
};

class TypedEditTest : public EditFixture {
 protected:
  // Runs the check table on a typed edit of class T that takes the place of "Edit".
  template <class T>
  void CheckTable() {
    T* edit = Add<T>("Checked", 100);
    // English, so the refusals match the English texts the cases name, such as "Please fill in
    // this field".
    edit->SetLanguage(ltAnsi);
    // Off, so that the focus moves between cases (Leave, then OkBtn or the cancel-named button)
    // run no check of their own and show no balloon of their own.
    edit->SetCheckWhenExit(false);
    const std::string gbk = platform::GbkText("金额");  // one run of 4 bytes
    // The counts in the balloons: 12 letters against a limit of 10 leave 2 to remove, and 3
    // letters against a minimum of 6 need 3 more. In "length before type", 9 digits against 3 give
    // 6, so the length refusal is shown rather than the date one. The last three cases would be
    // refused, but pass because the focus is on a cancel-named control.
    const CheckCase cases[] = {
        {.name = "hidden", .text = "", .canBeEmpty = false, .visible = false},
        {.name = "disabled", .text = "", .canBeEmpty = false, .enabled = false},
        {.name = "empty, required",
         .text = "",
         .canBeEmpty = false,
         .result = false,
         .balloon = "Please fill in this field"},
        {.name = "empty, not required", .text = "", .canBeEmpty = false, .required = false},
        {.name = "empty may be", .text = "", .type = ttDate, .minLength = 6},
        {.name = "too long",
         .text = "abcdefghijkl",
         .maxLength = 10,
         .result = false,
         .balloon = Message("ed19", "2")},
        {.name = "too long, display length",
         .text = "ab" + gbk,
         .maxLength = 5,
         .result = false,
         .balloon = Message("ed19", "3")},
        {.name = "amount in display form", .text = "1,234,567.00", .type = ttCurrency, .maxLength = 8},
        {.name = "too short",
         .text = "abc",
         .minLength = 6,
         .result = false,
         .balloon = Message("ed21", "3")},
        {.name = "length before type",
         .text = "123456789",
         .type = ttDate,
         .maxLength = 3,
         .result = false,
         .balloon = Message("ed19", "6")},
        {.name = "bad date", .text = "20240230", .type = ttDate, .result = false, .balloon = Message("ed10")},
        {.name = "untrimmed", .text = " 12", .type = ttAllDigit, .result = false, .balloon = Message("ed14")},
        {.name = "zero amount",
         .text = "0",
         .type = ttCurrencyGtZero,
         .result = false,
         .balloon = Message("ed22")},
        {.name = "CancelBtn", .text = "", .canBeEmpty = false, .focus = "CancelBtn"},
        {.name = "btnClose", .text = "x", .type = ttDate, .focus = "btnClose"},
        {.name = "ExitButton", .text = "abc", .maxLength = 1, .focus = "ExitButton"},
    };
    for (const CheckCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Shown and enabled again before Leave, since the previous case may have hidden or disabled
      // the edit.
      edit->SetVisible(true);
      edit->SetEnabled(true);
      Leave(edit);
      // One button plays every cancel name. In the OkBtn cases it keeps "CancelBtn" and the focus
      // goes to ok_ instead.
      cancel_->SetName(c.focus == std::string("OkBtn") ? "CancelBtn" : c.focus);
      (c.focus == std::string("OkBtn") ? static_cast<vcl::TWinControl*>(ok_) : cancel_)->SetFocus();
      edit->SetText(c.text);
      edit->SetTextType(c.type);
      edit->SetMaxLength(c.maxLength);
      edit->SetMinLength(c.minLength);
      edit->SetCanBeEmpty(c.canBeEmpty);
      // Visibility and enabling come last, so every earlier step runs on a shown, enabled edit.
      edit->SetVisible(c.visible);
      edit->SetEnabled(c.enabled);
      // Hidden first, so that Balloon() reports only what this check shows.
      HideBalloon();
      // The argument is the required flag; with false, an empty text that may not be empty still
      // passes ("empty, not required").
      EXPECT_EQ(edit->Check(c.required), c.result);
      EXPECT_EQ(Balloon(), c.balloon);
      EXPECT_EQ(edit->Focused(), !c.result);  // the balloon takes the focus to the edit
    }
  }

  // Enters the edit of class T with each text and leaves it for OkBtn: the texts OnEnter and
  // OnExit see, and the balloon after leaving.
  template <class T>
  void EnterExitTable() {
    T* edit = Add<T>("Entered", 100);
    edit->SetLanguage(ltAnsi);
    std::string entered;
    std::string exited;
    // Both handlers record the text as they see it. The expectations show that the text is already
    // reformatted on entering and completed on leaving by the time each handler runs.
    edit->OnEnter = [&](vcl::TObject*) { entered = edit->Text(); };
    edit->OnExit = [&](vcl::TObject*) { exited = edit->Text(); };
    const struct {
      TTextType type;
      std::string text;
      std::string afterEnter;
      std::string afterExit;
      std::string balloon = kNone;
      bool checkWhenExit = true;
    } cases[] = {
        {ttCurrency, " 1,234.5 ", "1234.5", "1,234.50"},
        {ttCurrency, "abc", "0", "0.00"},
        {ttCurrency, "", "", ""},
        // Refused, and reformatted all the same.
        {ttCurrency, "-1234567.891", "-1234567.891", "-1,234,567.89", Message("ed12")},
        {ttCurrencyNoNegative, "1,000", "1000", "1,000.00"},
        {ttPercent, "12.5", "12.5", "12.5%"},
        {ttPercent, "12%", "12%", "12%"},
        {ttPercent, "", "", "%"},
        {ttPercent, "1x", "1x", "1x%", Message("ed18")},
        {ttAny, " x ", " x ", " x "},
        {ttDate, "x", "x", "x", kNone, false},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      // The edit is left before each case, so that SetFocus below is a real entering.
      Leave(edit);
      edit->SetTextType(c.type);
      edit->SetCheckWhenExit(c.checkWhenExit);
      // The text is set while the edit is unfocused, so it is the entering that converts it. For
      // example, " 1,234.5 " loses its spaces and commas on entering, and gets grouping and two
      // decimals on leaving.
      edit->SetText(c.text);
      HideBalloon();
      edit->SetFocus();
      EXPECT_EQ(edit->Text(), c.afterEnter);
      EXPECT_EQ(entered, c.afterEnter);
      // Leaving for OkBtn, which is no cancel name, so the check on exit runs where checkWhenExit
      // is set.
      ok_->SetFocus();
      EXPECT_EQ(edit->Text(), c.afterExit);
      EXPECT_EQ(exited, c.afterExit);
      EXPECT_EQ(Balloon(), c.balloon);
      // A refusal takes the focus back to the edit; a pass leaves it on OkBtn.
      EXPECT_EQ(edit->Focused(), c.balloon != kNone);
    }
  }
};

TEST_F(TypedEditTest, CheckOfTheEdit) { CheckTable<TQVEdit>(); }
TEST_F(TypedEditTest, CheckOfTheLabeledEdit) { CheckTable<TQVLabeledEdit>(); }
// The memo and the rich edit run only the check table; the entering and leaving table runs for the
// two edit classes.
TEST_F(TypedEditTest, CheckOfTheMemo) { CheckTable<TQVMemo>(); }
TEST_F(TypedEditTest, CheckOfTheRichEdit) { CheckTable<TQVRichEdit>(); }
TEST_F(TypedEditTest, EnterAndExitOfTheEdit) { EnterExitTable<TQVEdit>(); }
TEST_F(TypedEditTest, EnterAndExitOfTheLabeledEdit) { EnterExitTable<TQVLabeledEdit>(); }

TEST_F(TypedEditTest, AsMade) {
  TQVLabeledEdit labeled(nullptr);
  // Both classes are read through their common TypedEdit base, so the defaults are checked as the
  // shared part gives them.
  for (qvedit::TypedEdit* typed :
       {static_cast<qvedit::TypedEdit*>(edit_), static_cast<qvedit::TypedEdit*>(&labeled)}) {
    EXPECT_EQ(typed->DataField(), "");
    EXPECT_EQ(typed->TextType(), ttAny);
    EXPECT_TRUE(typed->CanBeEmpty());
    EXPECT_TRUE(typed->CheckWhenExit());
    EXPECT_EQ(typed->MinLength(), 0);
  }
  EXPECT_EQ(TQVEdit(nullptr).Language(), ltGB);
  EXPECT_EQ(labeled.Language(), ltGB);
  EXPECT_EQ(edit_->Height(), 22);
  EXPECT_EQ(labeled.Height(), 22);
  EXPECT_EQ(edit_->CtrlName(), "");
}

TEST_F(TypedEditTest, BindingToRecordsAndMaps) {
  // The edit is driven through its component interface, the path the record and map exchanges
  // take.
  QVComponentsInterface& input = *edit_;
  edit_->SetDataField("AMOUNT");
  input.Set(QVString("100"));
  EXPECT_EQ(input.GetStr(), "100");

  QVProperty record;
  // Get writes the text under the DataField name, here "AMOUNT".
  input.Get(record);
  EXPECT_EQ(record.GetValue("AMOUNT"), "100");
  record["AMOUNT"] = "200";
  input.Set(record);
  EXPECT_EQ(edit_->Text(), "200");

  // A record without the field gains it, empty, and so does the text.
  QVProperty other;
  input.Set(other);
  EXPECT_EQ(edit_->Text(), "");
  EXPECT_EQ(other.count("AMOUNT"), 1u);

  // A plain string map works as the record does, both ways.
  STLUtil::StringMap map{{"AMOUNT", "300"}};
  input.Set(map);
  EXPECT_EQ(edit_->Text(), "300");
  map.clear();
  input.Get(map);
  EXPECT_EQ(map, (STLUtil::StringMap{{"AMOUNT", "300"}}));

  // Unbound or hidden: nothing is exchanged.
  for (bool hidden : {false, true}) {
    // The unbound pass empties DataField; the hidden pass binds it again but hides the edit.
    edit_->SetDataField(hidden ? "AMOUNT" : "");
    edit_->SetVisible(!hidden);
    QVProperty untouched;
    input.Get(untouched);
    input.Set(untouched);
    EXPECT_TRUE(untouched.empty());
    // Still the text from the map, since neither Set changed it.
    EXPECT_EQ(edit_->Text(), "300");
  }
}

TEST_F(TypedEditTest, CheckAllEditOnFormChecksOnlyDirectEditsOfThatClass) {
  // Each of these would refuse its empty text; only the direct TQVEdit is checked. The direct
  // edit comes first: a later check would move the balloon and the focus.
  auto refusing = [](qvedit::TypedEdit* typed) {
    typed->SetCanBeEmpty(false);
    typed->SetLanguage(ltAnsi);
  };
  edit_->SetText("");
  refusing(edit_);
  refusing(Add<TQVLabeledEdit>("Labeled", 100));
  refusing(Add<TQVListEdit>("ListEdit", 130));
  auto* panel = Add<TQVPanel>("Panel", 160);
  // Its parent is the panel, so it is no direct edit of the form.
  refusing(Add<TQVEdit>("InPanel", 0, panel));
  auto* disabled = Add<TQVEdit>("Disabled", 190);
  refusing(disabled);
  // A direct TQVEdit, but a disabled edit passes its check.
  disabled->SetEnabled(false);

  ok_->SetFocus();
  TQVEdit::CheckAllEditOnForm(form_);
  EXPECT_EQ(Balloon(), Message("noempty"));
  EXPECT_TRUE(edit_->Focused());

  HideBalloon();
  edit_->SetText("filled");
  ok_->SetFocus();
  // The second round proves the others were skipped: each is still empty and refusing, yet no
  // balloon is shown and OkBtn keeps the focus.
  TQVEdit::CheckAllEditOnForm(form_);
  EXPECT_EQ(Balloon(), kNone);
  EXPECT_TRUE(ok_->Focused());
}

}  // namespace
