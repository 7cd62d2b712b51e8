/*
 * Tests BalloonTip against the platform's tooltip state: the window it makes, where and for how
 * long the balloon is shown, where the focus goes, and that each tip removes its window. The
 * fixture builds a shown form with two edits. vcl::user::Wait moves the loop clock, so hide times
 * can be checked to the millisecond. Delays, record sizes and the empty-error text depend on
 * QV_EDITION_V1, and the message-box fallback is tested only outside that edition.
 */
#include "components/balloontip.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/tooltip.h"
#include "platform/version.h"
#include "platform/window.h"
#include "tests/support/loop_clock.h"
#include "tests/support/scripted_ui.h"
#include "vcl/forms.h"
#include "vcl/input.h"
#include "vcl/stdctrls.h"

namespace {

// What the editions do differently.
constexpr unsigned kDelayPerByte = QV_EDITION_V1 ? 20 : 30;
// Compared with the size field of the single tool record that the first show registers.
constexpr platform::UINT kRecordSize = QV_EDITION_V1 ? 44 : 48;
// The text shown when ShowError gets an empty string, as GBK bytes. Its byte length feeds
// DelayFor: outside QV_EDITION_V1 the 15 bytes give 3000 + 30 * 15 = 3450 ms.
const std::string& EmptyTextShown() {
  return platform::GbkText(QV_EDITION_V1 ? "错误信息" : "undefined error");
}

// Up to 10 bytes the delay is a flat 3000 ms. Past that, the per-byte delay is multiplied by the
// whole byte count, not just the bytes over 10. For 11 bytes that is 3000 + 30 * 11 = 3330 ms, or
// 3000 + 20 * 11 = 3220 ms in QV_EDITION_V1.
unsigned DelayFor(size_t bytes) {
  return bytes <= 10 ? 3000 : 3000 + kDelayPerByte * static_cast<unsigned>(bytes);
}

// A shown form at (100, 50) with two edits, on the loop clock, on Windows XP.
class BalloonTipTest : public ::testing::Test {
 protected:
  // tip_ is a member, so it is constructed before this body runs and before the version is set.
  // The form is shown so the tests can check which edit is focused.
  BalloonTipTest() {
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 0});
    form_ = new vcl::TForm(nullptr);
    form_->SetBounds(100, 50, 400, 300);
    first_ = AddEdit("First", 10, 20, 120, 22);
    second_ = AddEdit("Second", 10, 60, 81, 23);
    form_->Show();
  }
  ~BalloonTipTest() override {
    delete form_;
    platform::ResetWinVersion();
  }

  vcl::TEdit* AddEdit(const char* name, int left, int top, int width, int height) {
    auto* edit = new vcl::TEdit(form_);
    edit->SetName(name);
    edit->SetParent(form_);
    edit->SetBounds(left, top, width, height);
    return edit;
  }

  platform::TooltipState Tip() const {
    platform::TooltipState state;
    EXPECT_EQ(platform::GetTooltipState(tip_.Window(), &state), platform::TRUE);
    return state;
  }

  testsupport::LoopClock clock_;
  vcl::TForm* form_;
  vcl::TEdit* first_;
  vcl::TEdit* second_;
  BalloonTip tip_;
};

// The window exists before any show, inactive and with no tools. The first ShowError then
// registers exactly one tool, tracked by position, with a null window and id 0.
TEST_F(BalloonTipTest, TheTooltipAsMade) {
  const platform::TooltipState made = Tip();
  EXPECT_EQ(made.style, platform::WS_POPUP | platform::TTS_BALLOON | platform::TTS_CLOSE);
  EXPECT_EQ(made.maxWidth, 200);
  EXPECT_FALSE(made.active);
  EXPECT_TRUE(made.tools.empty());

  tip_.ShowError(first_, "x");
  const platform::TooltipState shown = Tip();
  ASSERT_EQ(shown.tools.size(), 1u);
  EXPECT_EQ(shown.tools[0].size, kRecordSize);
  EXPECT_EQ(shown.tools[0].flags, platform::TTF_IDISHWND | platform::TTF_TRACK);
  EXPECT_EQ(shown.tools[0].window, nullptr);
  EXPECT_EQ(shown.tools[0].id, 0u);
}

// The tip points at the middle of first_: x is 100 + 10 + 120 / 2 = 170 and y is 50 + 20 + 22 / 2
// = 81.
TEST_F(BalloonTipTest, ShowsAtTheMiddleOfTheControlAndHidesAfterItsDelay) {
  struct Case {
    std::string text;
    std::string shown;
    unsigned delay;
  };
  const std::string gbk = platform::GbkText("金额");  // 4 bytes
  const Case cases[] = {
      {"0123456789", "0123456789", 3000},
      {"0123456789A", "0123456789A", DelayFor(11)},                   // 3330 ms, 3220 ms
      {std::string(100, 'x'), std::string(100, 'x'), DelayFor(100)},  // 6000 ms, 5000 ms
      {"abc" + gbk + gbk, "abc" + gbk + gbk, DelayFor(11)},           // each byte of a character counts
      {"", EmptyTextShown(), DelayFor(EmptyTextShown().size())},      // 3450 ms (15 bytes), 3000 ms
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    tip_.ShowError(first_, c.text);
    platform::TooltipState up = Tip();
    EXPECT_TRUE(up.active);
    EXPECT_EQ(up.text, c.shown);
    EXPECT_EQ(up.title, "");
    EXPECT_EQ(up.icon, platform::TTI_ERROR);
    EXPECT_EQ(up.x, 100 + 10 + 60);
    EXPECT_EQ(up.y, 50 + 20 + 11);
    EXPECT_TRUE(first_->Focused());

    // Waiting one millisecond short of the delay and then one more pins the hide to the exact
    // delay.
    vcl::user::Wait(c.delay - 1);
    EXPECT_TRUE(Tip().active);
    vcl::user::Wait(1);
    EXPECT_FALSE(Tip().active);
    // A tick after hiding changes nothing.
    tip_.HideTimer(nullptr);
    vcl::user::Wait(c.delay);
    EXPECT_FALSE(Tip().active);
    // All five cases reuse tip_, and still only one tool is registered.
    EXPECT_EQ(Tip().tools.size(), 1u);
  }
}

TEST_F(BalloonTipTest, ASecondShowMovesToTheNewControlAndCountsAfresh) {
  tip_.ShowError(first_, "first text");
  vcl::user::Wait(2000);
  tip_.ShowError(second_, "other text");  // same length: the countdown starts again all the same
  platform::TooltipState up = Tip();
  EXPECT_TRUE(up.active);
  EXPECT_EQ(up.text, "other text");
  EXPECT_EQ(up.x, 100 + 10 + 40);  // 81 / 2 and 23 / 2, rounded toward zero
  EXPECT_EQ(up.y, 50 + 60 + 11);
  EXPECT_EQ(up.tools.size(), 1u);
  EXPECT_TRUE(second_->Focused());
  // This is 4999 ms after the first show. The balloon still being up proves the first countdown
  // was dropped.
  vcl::user::Wait(2999);
  EXPECT_TRUE(Tip().active);
  vcl::user::Wait(1);
  EXPECT_FALSE(Tip().active);

  tip_.ShowInfo(first_, "note");
  EXPECT_EQ(Tip().icon, platform::TTI_INFO);
  // Show takes the text, the title, the icon and the control, in that order.
  tip_.Show("text", "Title", platform::TTI_WARNING, first_);
  EXPECT_EQ(Tip().title, "Title");
  EXPECT_EQ(Tip().icon, platform::TTI_WARNING);
}

// A disabled target still gets the balloon at its own middle, (150, 121) for second_, and a hidden
// one still shows its text. In both cases the focus stays on first_.
TEST_F(BalloonTipTest, AControlThatCannotTakeTheFocusIsNotFocused) {
  first_->SetFocus();
  second_->SetEnabled(false);
  tip_.ShowError(second_, "disabled");
  EXPECT_TRUE(first_->Focused());
  EXPECT_EQ(Tip().x, 150);
  EXPECT_EQ(Tip().y, 121);
  second_->SetEnabled(true);
  second_->SetVisible(false);
  tip_.ShowInfo(second_, "hidden");
  EXPECT_TRUE(first_->Focused());
  EXPECT_TRUE(Tip().active);
  EXPECT_EQ(Tip().text, "hidden");
}

// second_'s OnEnter throws when it gets the focus, and ShowError must still leave the balloon up.
TEST_F(BalloonTipTest, FocusingThatRaisesIsDropped) {
  first_->SetFocus();
  second_->OnEnter = [](vcl::TObject*) { throw vcl::Exception("refused"); };
  tip_.ShowError(second_, "still shown");
  EXPECT_TRUE(Tip().active);
  EXPECT_EQ(Tip().text, "still shown");
}

// One tip in every hundred is shown before it is destroyed. An unchanged window count means each
// destroyed tip removes its window, shown or not.
TEST_F(BalloonTipTest, ATipThatGoesTakesItsWindow) {
  const int before = platform::CountWindows(platform::TOOLTIPS_CLASS);
  for (int i = 0; i < 1000; ++i) {
    BalloonTip tip;
    if (i % 100 == 0) tip.ShowError(first_, "shown once");
  }
  EXPECT_EQ(platform::CountWindows(platform::TOOLTIPS_CLASS), before);
}

// Making the window again keeps the window count unchanged and applies the same 200-pixel maximum
// width.
TEST_F(BalloonTipTest, ItsWindowMadeAgainReplacesTheOldOne) {
  const int before = platform::CountWindows(platform::TOOLTIPS_CLASS);
  tip_.CreateTipWindow(0);
  EXPECT_EQ(platform::CountWindows(platform::TOOLTIPS_CLASS), before);
  EXPECT_EQ(Tip().maxWidth, 200);
}

#if !QV_EDITION_V1
// Only codes 0 through 509 lead to a message box. Both -1 and codes of 510 and above keep the
// balloon.
TEST(BalloonTipVersionTest, OnlyAKnownVersionBeforeXpShowsAMessageBox) {
  const struct {
    int32_t code;
    bool box;
  } cases[] = {{-1, false}, {0, true}, {499, true}, {509, true}, {510, false}, {600, false}};
  for (const auto& c : cases) EXPECT_EQ(balloontip::UsesMessageBox(c.code), c.box) << c.code;
}

// For each version, a fresh tip shows an empty error and then an information. Where a message box
// is used, ScriptedUi records both calls and the tooltip stays inactive with no tools.
TEST_F(BalloonTipTest, VersionsAsTheSystemReportsThem) {
  const struct {
    platform::DWORD major;
    platform::DWORD minor;
    bool box;  // NT 4 is 499, 5.1 is 510, 6.0 is 600, 10.0 is unknown (-1)
  } cases[] = {{4, 0, true}, {5, 1, false}, {6, 0, false}, {10, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.major * 10 + c.minor);
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, c.major, c.minor, 0});
    BalloonTip tip;
    testsupport::ScriptedUi ui;
    tip.ShowError(first_, "");
    tip.Show("info", "Caption", platform::TTI_INFO, first_);
    platform::TooltipState state;
    platform::GetTooltipState(tip.Window(), &state);
    EXPECT_EQ(state.active, !c.box);
    if (!c.box) {
      EXPECT_TRUE(ui.calls().empty());
      continue;
    }
    // The error with the error icon, its empty text unchanged; the information without an icon.
    ASSERT_EQ(ui.calls().size(), 2u);
    const auto error = ui.CallAt<platform::MessageBoxCall>(0);
    EXPECT_EQ(error.text, "");
    EXPECT_EQ(error.caption, "");
    EXPECT_EQ(error.owner, nullptr);
    EXPECT_EQ(error.style, platform::MB_ICONERROR);
    const auto info = ui.CallAt<platform::MessageBoxCall>(1);
    EXPECT_EQ(info.text, "info");
    EXPECT_EQ(info.caption, "Caption");
    EXPECT_EQ(info.style, platform::MB_OK);
    EXPECT_TRUE(state.tools.empty());
  }
}
#else
// With QV_EDITION_V1, even NT 4.0 gets the balloon and no ScriptedUi call.
TEST_F(BalloonTipTest, TheEarlierEditionShowsTheBalloonOnEveryVersion) {
  platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 4, 0, 0});
  testsupport::ScriptedUi ui;
  tip_.ShowError(first_, "x");
  EXPECT_TRUE(Tip().active);
  EXPECT_TRUE(ui.calls().empty());
}
#endif

}  // namespace
