// The key route: key-down (form first with KeyPreview), dialog keys, key-press, key-up.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

class KeyRouteTest : public ::testing::Test {
 protected:
  KeyRouteTest() {
    form_ = new TForm(nullptr);
    form_->SetName("Form");
    Watch(form_);
    edit_ = Add<TEdit>("Edit");
    memo_ = Add<TMemo>("Memo");
    plain_ = Add<TButton>("Plain");
    ok_ = Add<TButton>("Ok");
    ok_->SetDefault(true);
    ok_->SetModalResult(mrOk);
    cancel_ = Add<TButton>("Cancel");
    cancel_->SetCancel(true);
    form_->Show();
  }
  ~KeyRouteTest() override { delete form_; }

  template <class T>
  T* Add(const char* name) {
    auto* control = new T(form_);
    control->SetName(name);
    control->SetParent(form_);
    Watch(control);
    return control;
  }

  // Logs every key event of control; zeroes the key where zero_ names the event.
  void Watch(TWinControl* control) {
    const std::string name = control->Name().empty() ? "Form" : control->Name();
    control->OnKeyDown = [this, name](TObject*, WORD& key, TShiftState) { Event(name + " down", key); };
    control->OnKeyPress = [this, name](TObject*, char& key) {
      WORD wide = static_cast<unsigned char>(key);
      Event(name + " press", wide);
      key = static_cast<char>(wide);
    };
    control->OnKeyUp = [this, name](TObject*, WORD& key, TShiftState) { Event(name + " up", key); };
    control->OnClick = [this, name](TObject*) { log_.push_back(name + " click"); };
  }
  void Event(const std::string& what, WORD& key) {
    log_.push_back(what + " " + std::to_string(key));
    if (zero_.count(what) > 0) key = 0;
  }

  TForm* form_;
  TEdit* edit_;
  TMemo* memo_;
  TButton* plain_;
  TButton* ok_;
  TButton* cancel_;
  std::vector<std::string> log_;
  std::set<std::string> zero_;
};

TEST_F(KeyRouteTest, RouteTable) {
  struct Case {
    const char* name;
    bool preview;
    TWinControl* focus;
    WORD key;
    std::set<std::string> zero;
    std::vector<std::string> log;
    const char* editText;
  };
  const Case cases[] = {
      {"letter, no preview", false, edit_, 'A', {}, {"Edit down 65", "Edit press 97", "Edit up 65"}, "a"},
      {"letter, preview",
       true,
       edit_,
       'A',
       {},
       {"Form down 65", "Edit down 65", "Form press 97", "Edit press 97", "Form up 65", "Edit up 65"},
       "a"},
      {"zeroed in the form's key-down",
       true,
       edit_,
       'A',
       {"Form down"},
       {"Form down 65", "Form up 65", "Edit up 65"},
       ""},
      {"zeroed in the control's key-down",
       false,
       edit_,
       'A',
       {"Edit down"},
       {"Edit down 65", "Edit up 65"},
       ""},
      {"zeroed in the form's key-press",
       true,
       edit_,
       'A',
       {"Form press"},
       {"Form down 65", "Edit down 65", "Form press 97", "Form up 65", "Edit up 65"},
       ""},
      {"zeroed in the form's key-up",
       true,
       edit_,
       'A',
       {"Form up"},
       {"Form down 65", "Edit down 65", "Form press 97", "Edit press 97", "Form up 65"},
       "a"},
      {"Enter clicks the default button",
       true,
       edit_,
       VK_RETURN,
       {},
       {"Form down 13", "Edit down 13", "Ok click", "Form up 13", "Edit up 13"},
       ""},
      {"Enter clicks the focused button",
       false,
       plain_,
       VK_RETURN,
       {},
       {"Plain down 13", "Plain click", "Plain up 13"},
       ""},
      {"Enter zeroed reaches no button",
       false,
       edit_,
       VK_RETURN,
       {"Edit down"},
       {"Edit down 13", "Edit up 13"},
       ""},
      {"Esc clicks the cancel button",
       false,
       edit_,
       VK_ESCAPE,
       {},
       {"Edit down 27", "Cancel click", "Edit up 27"},
       ""},
      {"a memo keeps Enter",
       false,
       memo_,
       VK_RETURN,
       {},
       {"Memo down 13", "Memo press 13", "Memo up 13"},
       ""},
      {"Tab moves on; key-up goes to the new control",
       false,
       edit_,
       VK_TAB,
       {},
       {"Edit down 9", "Memo up 9"},
       ""},
  };
  for (const Case& c : cases) {
    form_->SetKeyPreview(c.preview);
    c.focus->SetFocus();
    edit_->SetText("");
    memo_->SetText("");
    form_->SetModalResult(mrNone);
    zero_ = c.zero;
    log_.clear();
    user::Press(c.key);
    EXPECT_EQ(log_, c.log) << c.name;
    EXPECT_EQ(edit_->Text(), c.editText) << c.name;
  }
  EXPECT_EQ(memo_->Text(), "");  // the last case typed nothing into the memo
}

TEST_F(KeyRouteTest, TypingEditsTheFocusedControl) {
  user::Type(edit_, "Ab 1!");
  EXPECT_EQ(edit_->Text(), "Ab 1!");
  EXPECT_TRUE(edit_->Modified());
  user::Press(VK_BACK);
  user::Type("\xC4\xE3\xBA\xC3");  // double-byte characters come whole
  user::Press(VK_BACK);
  EXPECT_EQ(edit_->Text(), "Ab 1\xC4\xE3");
  edit_->SetMaxLength(7);
  user::Type("xyz");
  EXPECT_EQ(edit_->Text(), "Ab 1\xC4\xE3x");
  int changes = 0;
  edit_->OnChange = [&changes](TObject*) { ++changes; };
  edit_->SetText("code");
  EXPECT_FALSE(edit_->Modified());
  EXPECT_EQ(changes, 1);

  user::Type(memo_, "a\rb");
  EXPECT_EQ(memo_->Text(), "a\r\nb");
  EXPECT_EQ(memo_->Lines()->Count(), 2);
}

}  // namespace
