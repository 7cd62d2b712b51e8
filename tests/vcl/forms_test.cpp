/*
 * Tests form creation, focus, tab order and where a shown form is placed. Three form levels each
 * extend ReadDescription and Constructed and log to one static vector, so a test can check that
 * both chains run base first and that OnCreate runs before or after the Constructed steps
 * depending on OldCreateOrder. An OnCreate that throws turns into an error box recorded by
 * ScriptedUi. FocusTest shows a form whose edit and buttons log their enter, exit and click
 * events, and user::Click and user::Press drive input through it.
 */
#include "vcl/forms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "tests/support/scripted_ui.h"
#include "vcl/extctrls.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

using namespace vcl;
using testsupport::ScriptedUi;

// The log is a function-local static so form methods, which cannot see a test's locals, share one
// log; each test clears it first.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class TLevel1Frm : public TForm {
  VCL_CLASS(TLevel1Frm, TForm)
  explicit TLevel1Frm(TComponent* owner) : TForm(owner) {}

 protected:
  // The base description runs first, then OnCreate is set. FormCreate is virtual, so a derived
  // form's override is the one OnCreate calls.
  void ReadDescription() override {
    TForm::ReadDescription();
    Log().push_back("description 1");
    SetCaption("Level");
    // The handler captures this, so it relies on the form still being alive when OnCreate runs.
    OnCreate = [this](TObject*) { FormCreate(); };
  }
  void Constructed() override {
    TForm::Constructed();
    Log().push_back("constructor 1");
  }
  virtual void FormCreate() { Log().push_back("create"); }
};

class TLevel2Frm : public TLevel1Frm {
  VCL_CLASS(TLevel2Frm, TLevel1Frm)
  explicit TLevel2Frm(TComponent* owner) : TLevel1Frm(owner) {}

 protected:
  void ReadDescription() override {
    TLevel1Frm::ReadDescription();
    Log().push_back("description 2");
  }
  void Constructed() override {
    TLevel1Frm::Constructed();
    Log().push_back("constructor 2");
  }
};

class TLevel3Frm : public TLevel2Frm {
  VCL_CLASS(TLevel3Frm, TLevel2Frm)
  TLevel3Frm(TComponent* owner, bool oldOrder, bool failing)
      : TLevel2Frm(owner), oldOrder_(oldOrder), failing_(failing) {}
  // This stays null until ReadDescription creates the edit; FormCreate logs whether it exists.
  TEdit* Edit = nullptr;  // made by the description

 protected:
  void ReadDescription() override {
    TLevel2Frm::ReadDescription();
    Log().push_back("description 3");
    // Set inside the description, this decides where OnCreate falls for this form.
    SetOldCreateOrder(oldOrder_);
    // The edit is owned by and parented to the form, so the form frees it.
    Edit = new TEdit(this);
    Edit->SetParent(this);
  }
  void Constructed() override {
    TLevel2Frm::Constructed();
    Log().push_back("constructor 3");
  }
  void FormCreate() override {
    Log().push_back(Edit != nullptr ? "create with edit" : "create without edit");
    if (failing_) throw Exception("Unsupported charset:-1");
  }

 private:
  bool oldOrder_;
  bool failing_;
};

TEST(FormCreationTest, BothCreationOrdersOnAThreeLevelForm) {
  const std::vector<std::string> descriptions = {"description 1", "description 2", "description 3"};
  const std::vector<std::string> constructors = {"constructor 1", "constructor 2", "constructor 3"};
  for (bool oldOrder : {true, false}) {
    Log().clear();
    // Create builds the form with Application as owner and the two flags, then runs the creation
    // steps.
    std::unique_ptr<TLevel3Frm> form(Create<TLevel3Frm>(Application, oldOrder, false));
    std::vector<std::string> expected = descriptions;
    // In the old order OnCreate comes straight after the descriptions and before any constructor
    // step; otherwise it comes last. Either way the edit already exists.
    if (oldOrder) expected.push_back("create with edit");
    expected.insert(expected.end(), constructors.begin(), constructors.end());
    if (!oldOrder) expected.push_back("create with edit");
    EXPECT_EQ(Log(), expected) << oldOrder;
    EXPECT_EQ(form->Owner(), static_cast<TComponent*>(Application));
  }
}

TEST(FormCreationTest, AnOnCreateThatThrowsShowsAnErrorBoxAndTheFormIsMade) {
  ScriptedUi ui;
  // Application is given a handle so the error box has an owner to report; it is cleared straight
  // after creation so other tests see none.
  Application->SetHandle(reinterpret_cast<platform::HWND>(uintptr_t{0x1234}));
  Log().clear();
  std::unique_ptr<TLevel3Frm> form(Create<TLevel3Frm>(nullptr, true, true));
  Application->SetHandle(nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Log().back(), "constructor 3");  // the steps after OnCreate ran
  ASSERT_EQ(ui.calls().size(), 1u);
  const auto box = ui.CallAt<platform::MessageBoxCall>(0);
  EXPECT_EQ(box.text, "Unsupported charset:-1");
  // One box with OK and the error icon, whose text is the exception's message.
  EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_EQ(box.owner, reinterpret_cast<platform::HWND>(uintptr_t{0x1234}));
}

// A shown form with an edit, two buttons and a log of focus events.
class FocusTest : public ::testing::Test {
 protected:
  // Each control is owned by and parented to the form, and the form is shown last so it can focus
  // its first tab stop.
  FocusTest() {
    form_ = new TForm(nullptr);
    edit_ = Add<TEdit>("Edit");
    ok_ = Add<TButton>("OkBtn");
    cancel_ = Add<TButton>("CancelBtn");
    for (TWinControl* control : std::initializer_list<TWinControl*>{edit_, ok_, cancel_}) {
      control->OnEnter = [this](TObject* sender) { log_.push_back("enter " + NameOf(sender)); };
      control->OnExit = [this](TObject* sender) {
        // OnExit logs the active control as the screen and the form see it when the exit runs.
        log_.push_back("exit " + NameOf(sender) + ", active " + NameOf(Screen->ActiveControl()) + "/" +
                       NameOf(form_->ActiveControl()));
      };
      control->OnClick = [this](TObject* sender) { log_.push_back("click " + NameOf(sender)); };
    }
    form_->Show();
  }
  ~FocusTest() override { delete form_; }

  template <class T>
  T* Add(const char* name, TWinControl* parent = nullptr) {
    auto* control = new T(form_);
    control->SetName(name);
    control->SetParent(parent == nullptr ? form_ : parent);
    return control;
  }
  // Null gives an empty name, so having no active control logs as "active /".
  static std::string NameOf(TObject* sender) {
    return sender == nullptr ? "" : dynamic_cast<TComponent*>(sender)->Name();
  }

  TForm* form_;
  TEdit* edit_;
  TButton* ok_;
  TButton* cancel_;
  std::vector<std::string> log_;
};

TEST_F(FocusTest, ShowingFocusesTheFirstTabStopAndAnExitSeesTheNewControlActive) {
  EXPECT_EQ(Screen->ActiveControl(), edit_);
  EXPECT_TRUE(edit_->Focused());
  log_.clear();
  user::Click(ok_);
  // The exit runs after both active controls have moved to OkBtn; then comes the enter, then the
  // click.
  EXPECT_EQ(log_, (std::vector<std::string>{"exit Edit, active OkBtn/OkBtn", "enter OkBtn", "click OkBtn"}));
}

TEST_F(FocusTest, AnExitThatTakesTheFocusBackLosesTheClick) {
  edit_->OnExit = [this](TObject*) {
    log_.push_back("exit Edit");
    // Taking the focus back inside OnExit cancels the move: OkBtn is never entered and its click
    // is dropped.
    edit_->SetFocus();
  };
  log_.clear();
  user::Click(ok_);
  EXPECT_EQ(log_, (std::vector<std::string>{"exit Edit", "enter Edit"}));
  EXPECT_EQ(Screen->ActiveControl(), edit_);
}

TEST_F(FocusTest, HiddenDisabledAndRemovedControlsLoseOrRefuseTheFocus) {
  ok_->SetEnabled(false);
  EXPECT_FALSE(ok_->CanFocus());
  // SetFocus on a control that cannot take the focus throws instead of doing nothing.
  EXPECT_THROW(ok_->SetFocus(), EInvalidOperation);
  user::Click(ok_);  // a disabled button ignores the click
  EXPECT_EQ(Screen->ActiveControl(), edit_);

  log_.clear();
  edit_->SetVisible(false);  // the focused control hides: its exit runs, nothing is focused
  EXPECT_EQ(log_, (std::vector<std::string>{"exit Edit, active /"}));
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_EQ(Screen->ActiveControl(), nullptr);
  // user::Click refuses a hidden control with logic_error.
  EXPECT_THROW(user::Click(edit_), std::logic_error);

  cancel_->SetFocus();
  log_.clear();
  delete cancel_;  // removed: no exit, no dangling focus
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(Screen->ActiveControl(), nullptr);
}

TEST_F(FocusTest, FreeingAContainerWhoseChildHoldsTheFocusLeavesNoDanglingFocus) {
  auto* panel = Add<TPanel>("Panel");
  auto* inner = Add<TEdit>("Inner", panel);
  inner->SetFocus();
  delete panel;  // frees the focused edit with it
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_EQ(Screen->ActiveControl(), nullptr);
  log_.clear();
  user::Click(ok_);  // the next focus change exits nothing freed
  // There is no exit line, because the focus record was cleared when the edit was freed.
  EXPECT_EQ(log_, (std::vector<std::string>{"enter OkBtn", "click OkBtn"}));
  EXPECT_EQ(Screen->ActiveControl(), ok_);
}

TEST(TabOrderTest, NextAndPreviousTabStopsOverNestedPanels) {
  TForm form(nullptr);
  auto add = [](TWinControl* control, const char* name, TWinControl* parent, int tabOrder) {
    control->SetName(name);
    control->SetTabOrder(tabOrder);  // before the parent: kept until it has one
    control->SetParent(parent);
  };
  auto* e1 = new TEdit(&form);
  auto* p = new TPanel(&form);
  auto* e2 = new TEdit(&form);
  auto* e3 = new TEdit(&form);
  auto* e4 = new TEdit(&form);
  auto* e5 = new TEdit(&form);
  auto* b6 = new TButton(&form);
  auto* q = new TPanel(&form);
  auto* e7 = new TEdit(&form);
  auto* e8 = new TEdit(&form);
  add(e1, "E1", &form, 0);
  add(p, "P", &form, 1);
  add(e2, "E2", p, 0);
  add(e3, "E3", p, 0);  // now first in P, E2 second
  add(e4, "E4", p, 2);
  add(e5, "E5", &form, 2);
  add(b6, "B6", &form, 3);
  add(q, "Q", &form, 4);
  add(e7, "E7", q, 0);
  add(e8, "E8", &form, 5);
  // Each of these drops out of the tab-stop search for its own reason: hidden, disabled, no tab
  // stop, or inside a hidden panel.
  e3->SetVisible(false);
  e5->SetEnabled(false);
  b6->SetTabStop(false);
  q->SetVisible(false);
  form.Show();
  // E3 took position 0 in P and pushed E2 to 1; hiding E3 keeps its tab order.
  EXPECT_EQ(e2->TabOrder(), 1);
  EXPECT_EQ(e3->TabOrder(), 0);
  struct Case {
    TWinControl* from;
    TWinControl* next;
    TWinControl* previous;
  };
  // After the skips, the stops are E1, then E2 and E4 inside P, then E8, wrapping at both ends. B6
  // and E7 are not stops themselves but still find their neighbours from their place in the order.
  const Case cases[] = {
      {e1, e2, e8}, {e2, e4, e1}, {e4, e8, e2}, {e8, e1, e4}, {b6, e8, e4}, {e7, e8, e4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(form.FindNextControl(c.from, true, true), c.next) << c.from->Name();
    EXPECT_EQ(form.FindNextControl(c.from, false, true), c.previous) << c.from->Name();
  }
  // Visibility and enabling still count without the tab-stop check: E5, disabled at tab order 2,
  // is passed over before B6.
  EXPECT_EQ(form.FindNextControl(e4, true, false), b6);  // no tab-stop check
  EXPECT_EQ(Screen->ActiveControl(), e1);
  // Tab goes from E1 to E2; the two Shift+Tabs go from E2 to E1 and then wrap to E8.
  user::Press(VK_TAB);
  EXPECT_EQ(Screen->ActiveControl(), e2);
  user::Press(VK_TAB, ssShift);
  user::Press(VK_TAB, ssShift);
  EXPECT_EQ(Screen->ActiveControl(), e8);
}

}  // namespace

namespace {

TEST(FormPositionTest, ScreenCentredFormsCentreOnTheScreenInTheSizeOnShowLeaves) {
  // An 800 by 600 desktop keeps the centring arithmetic small; the size is set back at the end.
  vcl::Screen->SetDesktopSize(800, 600);
  // Centred left is (800 - width) / 2 for the width OnShow leaves: 300 gives 250, 500 gives 150,
  // and 900 is clamped to 0. Top is (600 - 200) / 2 = 200. poDesigned keeps 7,9.
  const struct {
    vcl::TPosition position;
    int widthOnShow;  // 0: OnShow leaves the size
    int left;
    int top;
  } cases[] = {
      {vcl::poScreenCenter, 0, 250, 200},
      {vcl::poDesktopCenter, 0, 250, 200},
      {vcl::poScreenCenter, 500, 150, 200},
      {vcl::poScreenCenter, 900, 0, 200},  // wider than the screen: at its left edge
      {vcl::poDesigned, 0, 7, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.position));
    vcl::TForm form(nullptr);
    form.SetBounds(7, 9, 300, 200);
    form.SetPosition(c.position);
    // OnShow runs before the form is placed, so a width set there is the one that gets centred.
    form.OnShow = [&](vcl::TObject*) {
      if (c.widthOnShow != 0) form.SetWidth(c.widthOnShow);
    };
    form.Show();
    EXPECT_EQ(form.Left(), c.left);
    EXPECT_EQ(form.Top(), c.top);
    form.Hide();
  }
  vcl::Screen->SetDesktopSize(1024, 768);
}

}  // namespace
