/*
 * Tests how controls behave on top of the platform layer: dispatch of text and visibility changes,
 * AutoSize resizing through SetBounds, fonts scaled by the screen's pixels per inch and copied
 * through ParentFont, client and screen geometry with alignment, window handles that route
 * messages to Dispatch, canvas measurement, check and radio clicks, bit button kinds and the view
 * observer. TRecordingLabel and TMessageTarget override Dispatch and SetBounds to record what
 * reaches them. Tests that change process-wide settings (screen pixels, text-measure failure, the
 * view observer) set them back before returning.
 */
#include "vcl/controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/window.h"
#include "vcl/buttons.h"
#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"
#include "vcl/view.h"

namespace {

using namespace vcl;

// A label that records what reaches its message dispatcher and its SetBounds.
class TRecordingLabel : public TLabel {
  VCL_CLASS(TRecordingLabel, TLabel)
  explicit TRecordingLabel(TComponent* owner) : TLabel(owner) {}
  std::vector<UINT> messages;
  std::vector<std::string> bounds;

  // The message id is recorded before the base dispatch, so messages the base goes on to handle
  // are logged as well.
  void Dispatch(void* message) override {
    messages.push_back(static_cast<TMessage*>(message)->Msg);
    TLabel::Dispatch(message);
  }
  // Each call is stored as "left,top,width,height", so the AutoSize resizes can be compared as
  // strings.
  void SetBounds(int left, int top, int width, int height) override {
    bounds.push_back(std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) + "," +
                     std::to_string(height));
    TLabel::SetBounds(left, top, width, height);
  }
};

TEST(ControlTest, TextAndVisibilityChangesAreDispatchedAndAutoSizeResizesThroughSetBounds) {
  TRecordingLabel label(nullptr);
  label.Font()->SetHeight(-12);  // 6 pixels a single-byte character, 12 a line
  // Setting the font may already have dispatched messages and resized the label; clearing both
  // logs leaves only the steps below.
  label.messages.clear();
  label.bounds.clear();
  label.SetCaption("abcd");
  label.SetCaption("abcd");  // the same text: nothing
  label.SetVisible(false);
  // Hiding twice dispatches once, just as the repeated caption did.
  label.SetVisible(false);
  EXPECT_EQ(label.messages, (std::vector<UINT>{CM_TEXTCHANGED, CM_VISIBLECHANGED}));
  // Only the first caption resized the label: four single-byte characters at 6 pixels give a width
  // of 24, and one line gives a height of 12.
  EXPECT_EQ(label.bounds, (std::vector<std::string>{"0,0,24,12"}));

  // The label is placed at left 100 with its current 24 by 12 size, so its right edge is 124.
  label.SetBounds(100, 10, 24, 12);
  label.SetAlignment(taRightJustify);
  label.SetCaption("a\r\n\xC4\xE3\xBA\xC3x");     // two lines, the wider 30 pixels
  // With right justification, AutoSize keeps the right edge at 124: 124 - 30 = 94. Two lines of 12
  // give a height of 24.
  EXPECT_EQ(label.bounds.back(), "94,10,30,24");  // the right edge stays
  label.SetAutoSize(false);
  label.SetCaption("a");
  // With AutoSize off, the shorter caption leaves the width at 30.
  EXPECT_EQ(label.Width(), 30);
}

TEST(ControlTest, FontSizeFollowsThePixelsPerInchAndParentFontCopiesUntilTheFontChanges) {
  TFont font;
  font.SetSize(9);
  EXPECT_EQ(font.Height(), -12);
  platform::SetScreenLogPixels(120);
  TFont large;
  large.SetSize(9);
  // Height follows Size and the screen's pixels per inch: 9 * 120 / 72 = 15, stored as a negative
  // number, and Size still reads back as 9.
  EXPECT_EQ(large.Height(), -15);
  EXPECT_EQ(large.Size(), 9);
  // This is set back before the fonts below are made, so they are not scaled at 120.
  platform::SetScreenLogPixels(0);

  TPanel panel(nullptr);
  panel.Font()->SetName("Song");
  panel.Font()->SetCharset(GB2312_CHARSET);
  auto* child = new TButton(nullptr);
  // Parenting copies the panel's font because a new control starts with ParentFont true.
  child->SetParent(&panel);
  EXPECT_TRUE(child->ParentFont());
  EXPECT_EQ(child->Font()->Name(), "Song");
  panel.Font()->SetHeight(-16);  // followed while ParentFont holds
  EXPECT_EQ(child->Font()->Height(), -16);
  child->Font()->SetCharset(CHINESEBIG5_CHARSET);  // the control's own font: ParentFont goes
  EXPECT_FALSE(child->ParentFont());
  panel.Font()->SetHeight(-20);
  EXPECT_EQ(child->Font()->Height(), -16);
  child->SetParentFont(true);  // copies the parent's font again
  EXPECT_EQ(child->Font()->Charset(), GB2312_CHARSET);
  EXPECT_EQ(child->Font()->Height(), -20);
  EXPECT_TRUE(child->ParentFont());
}

TEST(ControlTest, GeometryClientToScreenAndAlignment) {
  TForm form(nullptr);
  form.SetBorderStyle(bsDialog);
  form.SetBounds(363, 265, 0, 0);
  form.SetClientWidth(346);
  form.SetClientHeight(221);
  EXPECT_EQ(form.ClientWidth(), 346);
  // The bsDialog border adds 6 to the width: a client width of 346 gives 352.
  EXPECT_EQ(form.Width(), 352);

  auto* group = new TGroupBox(&form);
  group->SetParent(&form);
  group->SetBounds(10, 20, 200, 100);
  auto* edit = new TEdit(&form);
  edit->SetParent(group);
  edit->SetBounds(5, 7, 50, 21);
  // The expected point is the plain sum of the Left and Top of the form, the group and the edit
  // plus the client point, with no offset for borders or the caption.
  EXPECT_EQ(edit->ClientToScreen(TPoint{25, 10}), (TPoint{363 + 10 + 5 + 25, 265 + 20 + 7 + 10}));
  EXPECT_EQ(edit->ScreenToClient(edit->ClientToScreen(TPoint{3, 4})), (TPoint{3, 4}));

  auto* bar = new TPanel(&form);
  // The height is set before the bar is parented and aligned; alBottom keeps it and stretches the
  // bar to the client width.
  bar->SetHeight(22);
  bar->SetParent(&form);
  bar->SetAlign(alBottom);
  auto* fill = new TPanel(&form);
  fill->SetParent(group);
  fill->SetAlign(alClient);
  // Bottom-aligned in a 346 by 221 client area: full width, top at 221 - 22 = 199.
  EXPECT_EQ((std::vector<int>{bar->Left(), bar->Top(), bar->Width(), bar->Height()}),
            (std::vector<int>{0, 221 - 22, 346, 22}));
  group->SetBorderWidth(2);
  // Resizing the group realigns its alClient child inside the border width: 300 - 2 * 2 = 296 wide
  // and 150 - 4 = 146 high, at 2,2.
  group->SetBounds(10, 20, 300, 150);
  EXPECT_EQ((std::vector<int>{fill->Left(), fill->Top(), fill->Width(), fill->Height()}),
            (std::vector<int>{2, 2, 296, 146}));
  form.SetClientHeight(300);
  // Growing the form's client area moves the bottom-aligned bar: 300 - 22 = 278.
  EXPECT_EQ(bar->Top(), 278);
}

// A list whose handler records the messages its window receives.
class TMessageTarget : public TWinControl {
  VCL_CLASS(TMessageTarget, TWinControl)
  explicit TMessageTarget(TComponent* owner) : TWinControl(owner) {}
  std::vector<std::pair<UINT, WPARAM>> received;
  // LVM_ENSUREVISIBLE is answered here with result 1 and never reaches the base, so SendMessage's
  // return value shows that the message came through this control. Every other message goes on to
  // TWinControl.
  void Dispatch(void* message) override {
    auto* m = static_cast<TMessage*>(message);
    if (m->Msg == LVM_ENSUREVISIBLE) {
      received.emplace_back(m->Msg, m->WParam);
      m->Result = 1;
      return;
    }
    TWinControl::Dispatch(message);
  }
};

TEST(ControlTest, HandlesComeFromTheWindowTableAndRouteMessagesToPerform) {
  auto* target = new TMessageTarget(nullptr);
  // The first Handle call creates the window; the second call must return the same handle.
  platform::HWND window = target->Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(target->Handle(), window);
  char name[32];
  platform::GetClassName(window, name, sizeof name);
  // The window's class name is the control's class name.
  EXPECT_STREQ(name, "TMessageTarget");
  EXPECT_EQ(platform::SendMessage(window, LVM_ENSUREVISIBLE, 7, 1), 1);
  EXPECT_EQ(target->received, (std::vector<std::pair<UINT, WPARAM>>{{LVM_ENSUREVISIBLE, 7}}));
  platform::HDC dc = platform::GetDC(window);
  EXPECT_NE(dc, nullptr);
  platform::ReleaseDC(window, dc);
  delete target;
  // Deleting the control destroys its window.
  EXPECT_FALSE(platform::IsWindow(window));
}

TEST(ControlTest, CanvasMeasuresInTheControlsFontWithTheSharedProvider) {
  TLabel label(nullptr);
  label.Font()->SetHeight(-16);
  // Half the font height for each single-byte character and the full height for a double-byte one:
  // 8 + 8 + 16 = 32.
  EXPECT_EQ(label.Canvas()->TextWidth("ab\xC4\xE3"), 32);
  // A measurer that fails for every string makes TextWidth return 0; clearing it with nullptr
  // restores normal measuring for later tests.
  platform::SetTextMeasureFailure([](std::string_view) { return true; });
  EXPECT_EQ(label.Canvas()->TextWidth("ab"), 0);
  platform::SetTextMeasureFailure(nullptr);
}

TEST(ControlTest, CheckedRunsOnClickAndRadioButtonsUncheckTheirSiblings) {
  TPanel panel(nullptr);
  std::vector<std::string> clicks;
  // Each radio has no owner and is parented to the stack panel, which frees it.
  auto makeRadio = [&](const char* name) {
    auto* radio = new TRadioButton(nullptr);
    radio->SetName(name);
    radio->SetParent(&panel);
    radio->OnClick = [&clicks](TObject* sender) {
      clicks.push_back(static_cast<TComponent*>(sender)->Name());
    };
    return radio;
  };
  TRadioButton* a = makeRadio("A");
  TRadioButton* b = makeRadio("B");
  TPanel other(nullptr);
  auto* elsewhere = new TRadioButton(nullptr);
  elsewhere->SetParent(&other);
  // A checked radio under another parent, used to show that checking A and B leaves it alone.
  elsewhere->SetChecked(true);

  a->SetChecked(true);
  b->SetChecked(true);
  b->SetChecked(true);   // no change
  b->SetChecked(false);  // unchecking runs nothing
  // Only actual checking runs OnClick: A once, B once. Checking B unchecks A without a click for
  // A.
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(elsewhere->Checked());  // another parent

  TCheckBox check(nullptr);
  int checkClicks = 0;
  check.OnClick = [&checkClicks](TObject*) { ++checkClicks; };
  check.SetChecked(true);
  check.SetChecked(false);
  check.SetChecked(false);
  // A check box runs OnClick on every real change in either direction, unlike a radio button:
  // true, then false, gives 2.
  EXPECT_EQ(checkClicks, 2);
}

TEST(ControlTest, BitButtonKindAndDefaults) {
  TBitBtn ok(nullptr);
  // SetKind sets the modal result, Default and a caption the button did not have.
  ok.SetKind(bkOK);
  EXPECT_EQ(ok.ModalResult(), mrOk);
  EXPECT_TRUE(ok.Default());
  EXPECT_EQ(ok.Caption(), "OK");
  TBitBtn cancel(nullptr);
  cancel.SetCaption("Exit");
  cancel.SetKind(bkCancel);
  EXPECT_EQ(cancel.Caption(), "Exit");  // a caption it has stays
  EXPECT_TRUE(cancel.Cancel());
  EXPECT_EQ(cancel.ModalResult(), mrCancel);
}

TEST(ControlTest, EveryVisibleChangePassesTheViewObserver) {
  std::vector<std::string> seen;
  // The kinds array is indexed by the enum value of event.change, so its order must match the
  // enum. The property name is added when there is one.
  SetViewObserver([&seen](const TViewEvent& event) {
    const char* kinds[] = {"Placed", "Removed", "Changed", "Focused", "FormShown", "FormHidden"};
    seen.push_back(std::string(kinds[static_cast<int>(event.change)]) + (event.property ? " " : "") +
                   (event.property ? event.property : ""));
  });
  TPanel panel(nullptr);
  auto* edit = new TEdit(nullptr);
  // Clearing drops the events from creating the panel and the edit.
  seen.clear();
  edit->SetParent(&panel);  // takes the panel's font
  edit->SetText("x");
  edit->SetText("x");
  edit->SetEnabled(false);
  edit->Font()->SetStyle(fsBold);
  edit->SetBounds(1, 2, 3, 4);
  delete edit;
  // The observer is cleared while the panel still exists, since it captures the local vector by
  // reference and the panel's destruction comes later.
  SetViewObserver(nullptr);
  // The font copied on parenting is reported before Placed; the repeated SetText reports nothing;
  // deleting the edit reports Removed.
  EXPECT_EQ(seen, (std::vector<std::string>{"Changed Font", "Placed", "Changed Text", "Changed Enabled",
                                            "Changed Font", "Changed Bounds", "Removed"}));
}

}  // namespace
