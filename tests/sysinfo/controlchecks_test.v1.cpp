// QVBaseV1's control checks: the password checks' literal texts, and the exit checks of "TEdit"
// alone, no panel entered.
#include "sysinfo/controlchecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/qvedit.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/threadblock.h"
#include "tests/sysinfo/controlform.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"

namespace {

// Builds a shown form holding one TEdit named PwdEd; the scripted UI records the message boxes,
// and the thread block gives the checks their language object.
class V1ControlChecksTest : public ::testing::Test {
 protected:
  V1ControlChecksTest() {
    form_ = new vcl::TForm(nullptr);
    form_->SetBounds(0, 0, 300, 300);
    pwd_ = Add<vcl::TEdit>("PwdEd", form_);
    form_->Show();
  }
  ~V1ControlChecksTest() override { delete form_; }

  template <class T>
  T* Add(const char* name, vcl::TWinControl* parent) {
    return testsupport::AddControl<T>(form_, name, parent);
  }

  // A child whose exit handler records its name and clears the flag when it fails.
  template <class T>
  T* Checked(const char* name, vcl::TWinControl* parent, bool fails = false) {
    T* control = Add<T>(name, parent);
    // Unlike the base tests' helper, the sender is not checked, since the checks here are called
    // with the form itself in the sender's place.
    control->OnExit = [this, name, fails](vcl::TObject*) {
      called_.push_back(name);
      if (fails) okFlag_ = false;
    };
    return control;
  }

  testsupport::ScriptedUi ui_;
  testsupport::ThreadBlock block_;
  vcl::TForm* form_;
  vcl::TEdit* pwd_;
  bool okFlag_ = false;
  std::vector<std::string> called_;
};

TEST_F(V1ControlChecksTest, PasswordChecksShowTheLiteralTexts) {
  const struct {
    const char* text;
    int minLength;
    bool strict;
    std::string box;  // empty: passes
  } cases[] = {
      {" 13572468 ", 8, true, ""},
      {"1234567", 8, false, MessageOf("QVMF006", "8")},
      {"1234567a", 8, false, MessageOf("QVMF006", "8")},
      {"12345678", 8, true, MessageOf("QVMF007")},
      {"11111111", 8, false, ""},
  };
  // ' 13572468 ' passes strict once trimmed; '12345678' ascends, so strict mode refuses it with
  // QVMF007; '11111111' passes because non-strict skips the simple test; the other two fail with 8
  // in the text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    pwd_->SetText(c.text);
    const size_t shown = ui_.calls().size();
    EXPECT_EQ(CheckNumericPassword(pwd_, c.minLength, c.strict), c.box.empty());
    // Stops the case if the count is off, so no box is read that was never shown.
    ASSERT_EQ(ui_.calls().size(), shown + (c.box.empty() ? 0 : 1));
    if (c.box.empty()) continue;
    const auto box = ui_.CallAt<platform::MessageBoxCall>(-1);
    EXPECT_EQ(box.text, c.box);
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.style, platform::MB_ICONERROR);
  }
  pwd_->SetText("12");
  // With no cancel button the exit check tests the text as CheckNumericPassword does and shows the
  // same box.
  EXPECT_FALSE(CheckNumericPasswordOnExit(pwd_, nullptr, 8, false));
  EXPECT_EQ(ui_.CallAt<platform::MessageBoxCall>(-1).text, MessageOf("QVMF006", "8"));
}

TEST_F(V1ControlChecksTest, EditChecksFireForTEditAloneAndEnterNoPanel) {
  Checked<vcl::TEdit>("Edit", form_);
  Checked<TQVEdit>("QVEdit", form_);
  Checked<vcl::TComboBox>("ComboBox", form_);
  auto* panel = Add<vcl::TPanel>("Panel", form_);
  Checked<vcl::TEdit>("InPanel", panel);
  Checked<vcl::TEdit>("Last", form_);
  // Only the direct TEdit children fire: the TQVEdit and the combo box are other classes, and the
  // panel's child is not reached.
  EXPECT_TRUE(CheckEditControls(okFlag_, form_, form_));
  EXPECT_EQ(called_, (std::vector<std::string>{"Edit", "Last"}));

  called_.clear();
  // A failing handler ends the walk: Edit and Last run again, Failing clears the flag, and
  // AfterFailing is never called.
  Checked<vcl::TEdit>("Failing", form_, true);
  Checked<vcl::TEdit>("AfterFailing", form_);
  EXPECT_FALSE(CheckEditControls(okFlag_, form_, form_));
  EXPECT_EQ(called_, (std::vector<std::string>{"Edit", "Last", "Failing"}));
}

}  // namespace
