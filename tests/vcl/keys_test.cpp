// The key route: key-down (form first with KeyPreview), dialog keys, accelerators, key-press,
// key-up; the caret and selection keys of the text controls and the selection of an edit the
// focus enters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "vcl/buttons.h"
#include "vcl/comctrls.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;

// A shown form holding an edit, a memo, a plain button, a default button with mrOk and a cancel
// button. All of them, and the form, are watched, so every key event logs as "name down", "press"
// or "up" with its code.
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
    // An unnamed control logs as "Form". The name is copied into each handler, so the log keeps
    // the name the control had when it was watched.
    const std::string name = control->Name().empty() ? "Form" : control->Name();
    control->OnKeyDown = [this, name](TObject*, WORD& key, TShiftState) { Event(name + " down", key); };
    control->OnKeyPress = [this, name](TObject*, char& key) {
      // The char is widened through unsigned char so bytes above 127 log as 128 to 255; the
      // possibly zeroed value is written back to the key.
      WORD wide = static_cast<unsigned char>(key);
      Event(name + " press", wide);
      key = static_cast<char>(wide);
    };
    control->OnKeyUp = [this, name](TObject*, WORD& key, TShiftState) { Event(name + " up", key); };
    control->OnClick = [this, name](TObject*) { log_.push_back(name + " click"); };
  }
  void Event(const std::string& what, WORD& key) {
    log_.push_back(what + " " + std::to_string(key));
    // Zeroing the key in a handler is how a case stops the route at that event.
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
  // Letters log virtual key 65 on down and up and the typed character 97 on press. Zeroing in a
  // key-down stops the press and the typing, but key-up still runs. Enter and Esc click the
  // default and cancel buttons unless a button holds the focus, a memo keeps Enter, or the key is
  // zeroed.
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
    // Every case resets the preview flag, the focus, both texts and the form's modal result, so a
    // case that clicks Ok or types leaves nothing for the next.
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
  // Typing into a named control focuses it; the later Type calls with no control go to the focused
  // edit.
  user::Type(edit_, "Ab 1!");
  EXPECT_EQ(edit_->Text(), "Ab 1!");
  EXPECT_TRUE(edit_->Modified());
  // Backspace removes the "!".
  user::Press(VK_BACK);
  user::Type("\xC4\xE3\xBA\xC3");  // double-byte characters come whole
  // A second Backspace removes the last double-byte character, both bytes of it.
  user::Press(VK_BACK);
  EXPECT_EQ(edit_->Text(), "Ab 1\xC4\xE3");
  // MaxLength counts bytes: "Ab 1" is 4 and the double-byte character is 2, so only "x" of "xyz"
  // fits in 7.
  edit_->SetMaxLength(7);
  user::Type("xyz");
  EXPECT_EQ(edit_->Text(), "Ab 1\xC4\xE3x");
  int changes = 0;
  edit_->OnChange = [&changes](TObject*) { ++changes; };
  // Setting the text from code runs OnChange once and clears Modified.
  edit_->SetText("code");
  EXPECT_FALSE(edit_->Modified());
  EXPECT_EQ(changes, 1);

  // A typed CR becomes CR LF in a memo, splitting it into two lines.
  user::Type(memo_, "a\rb");
  EXPECT_EQ(memo_->Text(), "a\r\nb");
  EXPECT_EQ(memo_->Lines()->Count(), 2);
}

// An accelerator: Alt with the letter, or the letter typed where no text is taken, clicks a
// button (a graphic speed button too), focuses and clicks a check box or radio button, focuses
// a label's FocusControl or a group box's first tab stop; a disabled control, "&&" or a key
// zeroed in key-down does nothing.
TEST_F(KeyRouteTest, AcceleratorsClickAndFocusTheirControls) {
  ok_->SetCaption("OK[&O]");
  cancel_->SetCaption(platform::GbkText("取消[&C]"));
  plain_->SetCaption("&&Lone");
  auto* label = new TLabel(form_);
  label->SetParent(form_);
  label->SetCaption("&Name:");
  label->SetFocusControl(edit_);
  auto* check = Add<TCheckBox>("Check");
  check->SetCaption("&Proxy");
  auto* radio = Add<TRadioButton>("Radio");
  radio->SetCaption("&Manual");
  auto* group = Add<TGroupBox>("Group");
  group->SetCaption("&Group");
  auto* inner = new TEdit(form_);
  // The inner edit is not watched, so entering it logs nothing; it is the group box's first tab
  // stop.
  inner->SetParent(group);
  auto* off = Add<TButton>("Off");
  off->SetCaption("&Disabled");
  off->SetEnabled(false);
  auto* speed = new TSpeedButton(form_);
  speed->SetParent(form_);
  speed->SetCaption("&Run");
  // The speed button is not a TWinControl, so Watch cannot take it and its click is logged here.
  speed->OnClick = [this](TObject*) { log_.push_back("Speed click"); };
  struct Case {
    const char* name;
    TWinControl* focus;
    WORD key;
    TShiftState shift;
    std::set<std::string> zero;
    std::vector<std::string> clicks;
    TWinControl* focused;
    const char* editText;
  };
  // Alt is passed as ssAlt in the shift state. Ctrl+Alt+P clicks nothing and types nothing into
  // the edit.
  const Case cases[] = {
      {"Alt+O clicks the button, the focus stays", edit_, 'O', ssAlt, {}, {"Ok click"}, edit_, ""},
      {"a GBK caption's letter", edit_, 'C', ssAlt, {}, {"Cancel click"}, edit_, ""},
      {"the letter on a button", plain_, 'O', 0, {}, {"Ok click"}, plain_, ""},
      {"the letter in an edit is typed", edit_, 'O', 0, {}, {}, edit_, "o"},
      {"a label focuses its control", plain_, 'N', ssAlt, {}, {}, edit_, ""},
      {"a check box is focused and clicked", edit_, 'P', ssAlt, {}, {"Check click"}, check, ""},
      {"a radio button is focused and checked", edit_, 'M', ssAlt, {}, {"Radio click"}, radio, ""},
      {"a group box focuses its first tab stop", plain_, 'G', ssAlt, {}, {}, inner, ""},
      {"a speed button clicks", edit_, 'R', ssAlt, {}, {"Speed click"}, edit_, ""},
      {"a disabled button does nothing", edit_, 'D', ssAlt, {}, {}, edit_, ""},
      {"Ctrl+Alt is no accelerator", edit_, 'P', ssAlt | ssCtrl, {}, {}, edit_, ""},
      {"&& is no accelerator", plain_, 'L', ssAlt, {}, {}, plain_, ""},
      {"zeroed in key-down", edit_, 'O', ssAlt, {"Edit down"}, {}, edit_, ""},
  };
  // The check box and the radio are unchecked each time, so their accelerator always changes them
  // and so runs OnClick.
  for (const Case& c : cases) {
    c.focus->SetFocus();
    edit_->SetText("");
    check->SetChecked(false);
    radio->SetChecked(false);
    zero_ = c.zero;
    log_.clear();
    user::Press(c.key, c.shift);
    std::vector<std::string> clicks;
    // Only the clicks are compared; the key events differ from case to case.
    for (const std::string& entry : log_) {
      if (entry.ends_with(" click")) clicks.push_back(entry);
    }
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(Screen->ActiveControl(), c.focused) << c.name;
    EXPECT_EQ(edit_->Text(), c.editText) << c.name;
  }
  // The character after the last single "&" is matched, ignoring case: "l" matches "&L". A
  // trailing "&" has nothing after it.
  EXPECT_TRUE(IsAccel('l', platform::GbkText("登录[&L]")));
  EXPECT_TRUE(IsAccel('c', "a&b&c"));  // the last one counts
  EXPECT_FALSE(IsAccel('b', "a&b&c"));
  EXPECT_FALSE(IsAccel('x', "x&"));
}

// The caret keys move the caret (Shift selecting, Ctrl+A everything), typing replaces the
// selection, Backspace and Delete remove it; in an edit, a memo (Home and End on the line) and a
// combo box's edit, a double-byte character passed over whole.
TEST_F(KeyRouteTest, SelectionKeysSelectAndTypingReplacesTheSelection) {
  auto* combo = Add<TComboBox>("Combo");
  struct Step {
    WORD key;
    TShiftState shift;
  };
  struct Case {
    const char* name;
    TWinControl* control;
    const char* text;
    std::vector<Step> keys;
    int selStart;
    int selLength;
    const char* typed;  // then typed, or "\b" for Backspace
    const char* result;
  };
  // Ctrl+A is sent as the letter A with ssCtrl.
  const WORD ctrlA = 'A';
  // Positions are in bytes: a double-byte character and a memo's CR LF each count 2. In the memo,
  // three Rights reach 4, the start of "cd", End goes to 6 and Shift+Home selects 4 to 6. In
  // "Shift+Left back over a stretch", Home and Right put the caret at 1, Shift+Right selects up to
  // 2, and two Shift+Lefts end at 0, giving start 0, length 1. For the combo box, after SetText
  // the caret is at 4, so Shift+Left gives start 3, length 1.
  const Case cases[] = {
      {"Ctrl+A, then typing", edit_, "carddemo", {{ctrlA, ssCtrl}}, 0, 8, "demo", "demo"},
      {"Shift+Home from the end", edit_, "carddemo", {{VK_END, 0}, {VK_HOME, ssShift}}, 0, 8, "x", "x"},
      {"Shift+End from the start", edit_, "carddemo", {{VK_HOME, 0}, {VK_END, ssShift}}, 0, 8, "", "carddemo"},
      {"Shift+Right twice, Backspace", edit_, "carddemo",
       {{VK_HOME, 0}, {VK_RIGHT, ssShift}, {VK_RIGHT, ssShift}}, 0, 2, "\b", "rddemo"},
      {"Shift+Left back over a stretch to the right", edit_, "carddemo",
       {{VK_HOME, 0}, {VK_RIGHT, 0}, {VK_RIGHT, ssShift}, {VK_LEFT, ssShift}, {VK_LEFT, ssShift}}, 0, 1, "",
       "carddemo"},
      {"Left ends a selection at its start", edit_, "carddemo", {{ctrlA, ssCtrl}, {VK_LEFT, 0}}, 0, 0, "x",
       "xcarddemo"},
      {"Right ends it at its end, Delete at the end removes nothing", edit_, "carddemo",
       {{ctrlA, ssCtrl}, {VK_RIGHT, 0}, {VK_DELETE, 0}}, 8, 0, "", "carddemo"},
      {"Delete removes the selection", edit_, "carddemo", {{VK_END, 0}, {VK_LEFT, ssShift}, {VK_DELETE, 0}}, 7,
       0, "", "carddem"},
      {"a double-byte character whole", edit_, "ab\xD6\xD0", {{VK_END, 0}, {VK_LEFT, ssShift}}, 2, 2, "c",
       "abc"},
      {"Home and End of a memo's line", memo_, "ab\r\ncd",
       {{VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_END, 0}, {VK_HOME, ssShift}}, 4, 2, "x", "ab\r\nx"},
      {"a memo's CR LF passed over whole", memo_, "ab\r\ncd",
       {{VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_LEFT, ssShift}}, 2, 2, "", "ab\r\ncd"},
      {"a combo box's edit: Ctrl+A, then typing", combo, "carddemo", {{ctrlA, ssCtrl}}, 0, 8, "demo", "demo"},
      {"a combo box's edit: Home, then typing", combo, "demo", {{VK_HOME, 0}}, 0, 0, "card", "carddemo"},
      {"a combo box's edit: Shift+Left, Backspace", combo, "demo", {{VK_LEFT, ssShift}}, 3, 1, "\b", "dem"},
  };
  for (const Case& c : cases) {
    c.control->SetFocus();
    c.control->SetText(c.text);
    for (const Step& step : c.keys) user::Press(step.key, step.shift);
    // A combo box is not a TCustomEdit, so its selection is read from the combo box itself.
    const auto* edit = dynamic_cast<TCustomEdit*>(c.control);
    EXPECT_EQ(edit != nullptr ? edit->SelStart() : combo->SelStart(), c.selStart) << c.name;
    EXPECT_EQ(edit != nullptr ? edit->SelLength() : combo->SelLength(), c.selLength) << c.name;
    if (std::string(c.typed) == "\b") {
      user::Press(VK_BACK);
    } else {
      user::Type(c.typed);
    }
    EXPECT_EQ(c.control->Text(), c.result) << c.name;
  }
}

// The focus entering an edit or a combo box's edit other than by a click selects its text (not
// a memo's, not without AutoSelect); a click keeps the caret.
TEST_F(KeyRouteTest, AnEditEnteredByTheKeyboardSelectsItsText) {
  auto* combo = Add<TComboBox>("Combo");
  auto* list = Add<TComboBox>("List");
  list->SetStyle(csDropDownList);
  list->Items()->Add("one");
  list->SetItemIndex(0);
  for (TWinControl* control : {static_cast<TWinControl*>(edit_), static_cast<TWinControl*>(memo_),
                               static_cast<TWinControl*>(combo)}) {
    control->SetText("carddemo");
  }
  // The selection is read from an edit or memo, or else from a combo box.
  const auto selected = [&](TWinControl* control) {
    if (const auto* edit = dynamic_cast<TCustomEdit*>(control)) return edit->SelLength();
    return static_cast<TCustomComboBox*>(control)->SelLength();
  };
  plain_->SetFocus();
  user::Press(VK_TAB, ssShift);  // back from the plain button to the memo
  EXPECT_EQ(Screen->ActiveControl(), memo_);
  EXPECT_EQ(selected(memo_), 0);
  user::Press(VK_TAB, ssShift);
  EXPECT_EQ(Screen->ActiveControl(), edit_);
  // Entering by Shift+Tab or SetFocus selects all 8 characters of an edit or an editable combo
  // box, but not of the memo.
  EXPECT_EQ(selected(edit_), 8);
  combo->SetFocus();
  EXPECT_EQ(selected(combo), 8);
  list->SetFocus();
  // A csDropDownList combo box has no edit, so nothing is selected.
  EXPECT_EQ(list->SelLength(), 0);

  // The caret goes after "car". Neither click selects the text, so the typed "x" lands at position
  // 3.
  edit_->SetSelStart(3);
  user::Click(edit_);  // a click into the focused edit
  plain_->SetFocus();
  user::Click(edit_);  // and into it from elsewhere
  EXPECT_EQ(edit_->SelLength(), 0);
  user::Type("x");
  EXPECT_EQ(edit_->Text(), "carxddemo");
  plain_->SetFocus();
  // With AutoSelect off, even SetFocus selects nothing.
  edit_->SetAutoSelect(false);
  edit_->SetFocus();
  EXPECT_EQ(edit_->SelLength(), 0);
}

}  // namespace
