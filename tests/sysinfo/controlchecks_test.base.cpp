// The control checks on a small dialog: a password edit on the form and one on a panel, an OK
// button and a cancel button of the library's own class; messages in English.
#include "sysinfo/controlchecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridges/langclient.h"
#include "components/qvbitbtn.h"
#include "components/qvedit.h"
#include "components/qvlistedit.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/support/langfixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/sysinfo/controlform.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/richedit.h"

namespace {

const std::string kTooShort6 = "The password must be at least 6 digits long and hold digits only. (QVMF006)";
const std::string kSimple =
    "Please do not use a simple password (repeated, ascending or descending digits). (QVMF007)";

class ControlChecksTest : public LoadedLanguageLibraryTest {
 protected:
  ControlChecksTest() {
    lib_.SetCurrentLanguage(platform::kCodePageUs);
    form_ = new vcl::TForm(nullptr);
    form_->SetBounds(0, 0, 300, 300);
    pwd_ = Add<vcl::TEdit>("PwdEd", form_);
    panel_ = Add<vcl::TPanel>("Panel", form_);
    panel_->SetHeight(100);
    panelPwd_ = Add<vcl::TEdit>("PanelPwdEd", panel_);
    ok_ = Add<vcl::TButton>("OkBtn", form_);
    ok_->OnClick = [this](vcl::TObject*) { ++okClicks_; };
    cancel_ = Add<TQVBitBtn>("CancelBtn", form_);
    form_->Show();
  }
  ~ControlChecksTest() override { delete form_; }

  // A control of the form named name in parent, below the controls already there.
  template <class T>
  T* Add(const char* name, vcl::TWinControl* parent) {
    return testsupport::AddControl<T>(form_, name, parent);
  }

  // The texts of the boxes shown so far, each with its caption and flags checked.
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < ui_.calls().size(); ++i) {
      const auto box = ui_.CallAt<platform::MessageBoxCall>(static_cast<int>(i));
      EXPECT_EQ(box.caption, "");
      EXPECT_EQ(box.style, platform::MB_ICONERROR);
      texts.push_back(box.text);
    }
    return texts;
  }

  testsupport::ScriptedUi ui_;
  vcl::TForm* form_;
  vcl::TEdit* pwd_;
  vcl::TPanel* panel_;
  vcl::TEdit* panelPwd_;
  vcl::TButton* ok_;
  TQVBitBtn* cancel_;
  int okClicks_ = 0;
};

TEST_F(ControlChecksTest, NumericPassword) {
  const struct {
    const char* text;
    int minLength;
    bool strict;
    std::string box;  // empty: passes
  } cases[] = {
      {" 123456 ", 6, false, ""},     // blanks trimmed
      {"\t135790\r\n", 6, true, ""},  // and control characters
      {"12345", 6, false, kTooShort6},
      {"12a456", 6, false, kTooShort6},
      {"123456789", 6, false, ""},
      {"", 6, false, kTooShort6},
      {"1234567", 8, false, "The password must be at least 8 digits long and hold digits only. (QVMF006)"},
      {"111111", 6, false, ""},
      {"111111", 6, true, kSimple},
      {"654321", 6, true, kSimple},
      {"12a456", 6, true, kTooShort6},  // the length and digit test comes first
      {"123457", 6, true, ""},
      {"", 0, false, ""},
      {"", -1, true, kSimple},  // no length asked, and the empty text counts as simple
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' " + std::to_string(c.minLength) +
                 (c.strict ? " strict" : ""));
    ok_->SetFocus();
    pwd_->SetText(c.text);
    const size_t shown = ui_.calls().size();
    EXPECT_EQ(CheckNumericPassword(pwd_, c.minLength, c.strict), c.box.empty());
    const std::vector<std::string> boxes = Boxes();
    if (c.box.empty()) {
      EXPECT_EQ(boxes.size(), shown);
      EXPECT_TRUE(ok_->Focused());
    } else {
      ASSERT_EQ(boxes.size(), shown + 1);
      EXPECT_EQ(boxes.back(), c.box);
      EXPECT_TRUE(pwd_->Focused());
    }
  }
}

TEST_F(ControlChecksTest, APasswordEditThatCannotTakeTheFocusStillFails) {
  pwd_->SetText("12");
  pwd_->SetEnabled(false);
  EXPECT_FALSE(CheckNumericPassword(pwd_, 6, false));
  EXPECT_EQ(Boxes(), std::vector<std::string>{kTooShort6});
}

TEST_F(ControlChecksTest, PasswordExitSaysNothingWhenLeavingForCancelOrEmpty) {
  const struct {
    bool onPanel;
    const char* text;
    bool toCancel;
    bool cancelGiven;
    bool passes;
  } cases[] = {
      {false, "123", true, true, true},
      {false, "123", false, true, false},
      {false, "  ", false, true, true},  // empty once trimmed
      {false, "123456", false, true, true},
      {false, "123", true, false, false},  // no cancel button given
      // On a panel the form is found through the panel.
      {true, "123", true, true, true},
      {true, "123", false, true, false},
  };
  for (const auto& c : cases) {
    vcl::TEdit* edit = c.onPanel ? panelPwd_ : pwd_;
    SCOPED_TRACE(edit->Name() + " '" + c.text + "' to " + (c.toCancel ? "cancel" : "OK") +
                 (c.cancelGiven ? "" : ", no cancel button"));
    std::vector<bool> results;
    edit->OnExit = [&](vcl::TObject*) {
      results.push_back(CheckNumericPasswordOnExit(edit, c.cancelGiven ? cancel_ : nullptr, 6, false));
    };
    edit->SetText(c.text);
    edit->SetFocus();
    const size_t shown = ui_.calls().size();
    const int clicks = okClicks_;
    vcl::TWinControl* target = c.toCancel ? static_cast<vcl::TWinControl*>(cancel_) : ok_;
    vcl::user::Click(target);
    EXPECT_EQ(results, std::vector<bool>{c.passes});
    EXPECT_EQ(Boxes().size(), shown + (c.passes ? 0 : 1));
    EXPECT_EQ(c.passes ? target->Focused() : edit->Focused(), true);
    // A failed check keeps the focus, and the click on OK is lost.
    EXPECT_EQ(okClicks_, clicks + (c.passes && !c.toCancel ? 1 : 0));
    edit->OnExit = nullptr;
  }
  EXPECT_EQ(Boxes().back(), kTooShort6);
}

class EditControlsTest : public ControlChecksTest {
 protected:
  // A child of parent whose exit handler records its name and its sender, and clears the flag
  // when it fails.
  template <class T>
  T* Checked(const char* name, vcl::TWinControl* parent, bool fails = false) {
    T* control = Add<T>(name, parent);
    control->OnExit = [this, name, fails](vcl::TObject* sender) {
      called_.push_back(name);
      EXPECT_EQ(sender, ok_);
      if (fails) okFlag_ = false;
    };
    return control;
  }

  bool okFlag_ = false;
  std::vector<std::string> called_;
};

TEST_F(EditControlsTest, FiresTheExitChecksOfTheExactEditClassesThroughPanels) {
  vcl::TForm* form = form_;  // its password edits and panel have no exit handler
  Checked<vcl::TEdit>("Edit", form);
  Checked<vcl::TEdit>("Disabled", form)->SetEnabled(false);
  Add<vcl::TEdit>("NoHandler", form);
  Checked<TQVListEdit>("Derived", form);  // a TQVEdit under another class name
  Checked<vcl::TMemo>("Memo", form);
  auto* group = Add<vcl::TGroupBox>("Group", form);
  Checked<vcl::TEdit>("InGroup", group);
  auto* panel = Add<vcl::TPanel>("Panel", form);
  panel->SetEnabled(false);  // entered all the same
  Checked<TQVEdit>("QVEdit", panel);
  auto* inner = Add<vcl::TPanel>("Inner", panel);
  Checked<vcl::TRichEdit>("RichEdit", inner);
  Checked<vcl::TComboBox>("ComboBox", panel);
  Checked<vcl::TEdit>("Last", form);

  EXPECT_TRUE(CheckEditControls(okFlag_, form, ok_));
  EXPECT_TRUE(okFlag_);
  EXPECT_EQ(called_, (std::vector<std::string>{"Edit", "QVEdit", "RichEdit", "ComboBox", "Last"}));
}

TEST_F(EditControlsTest, StopsAtTheFirstFailure) {
  Checked<vcl::TEdit>("First", panel_, true);
  Checked<vcl::TEdit>("Second", panel_);
  Checked<vcl::TEdit>("AfterPanel", form_);
  EXPECT_FALSE(CheckEditControls(okFlag_, form_, ok_));
  EXPECT_FALSE(okFlag_);
  EXPECT_EQ(called_, std::vector<std::string>{"First"});
}

}  // namespace
