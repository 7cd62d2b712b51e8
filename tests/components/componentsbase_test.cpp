/*
 * Tests the process-wide balloon tip: SharedBalloonTip returns one object on every call,
 * ShowBalloonInfo raises it on a control with the info icon and focuses that control, and
 * HideTimer takes it down.
 */
#include "components/componentsbase.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/tooltip.h"
#include "platform/window.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace {

platform::TooltipState CheckedSharedTipState() {
  platform::TooltipState state;
  EXPECT_EQ(platform::GetTooltipState(Componentsbase::SharedBalloonTip().Window(), &state), platform::TRUE);
  return state;
}

TEST(ComponentsbaseTest, OneSharedTipShowsTheInformationBalloon) {
  BalloonTip& tip = Componentsbase::SharedBalloonTip();
  EXPECT_EQ(&Componentsbase::SharedBalloonTip(), &tip);
  // The tooltip window count before the balloon shows must equal the count after HideTimer, so
  // showing and hiding the tip adds no lasting window.
  const int windows = platform::CountWindows(platform::TOOLTIPS_CLASS);

  vcl::TForm form(nullptr);
  auto* edit = new vcl::TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 100, 20);
  form.Show();
  Componentsbase::ShowBalloonInfo(edit, "note");
  EXPECT_TRUE(CheckedSharedTipState().active);
  EXPECT_EQ(CheckedSharedTipState().text, "note");
  EXPECT_EQ(CheckedSharedTipState().icon, platform::TTI_INFO);
  EXPECT_TRUE(edit->Focused());
  tip.HideTimer(nullptr);
  EXPECT_EQ(platform::CountWindows(platform::TOOLTIPS_CLASS), windows);
}

// The tip goes when the process ends, before the class library's timers and window table it
// uses (the address sanitizer reports a use after their end).
TEST(ComponentsbaseDeathTest, TheSharedTipGoesAtTheEndBeforeTheClassLibrary) {
  // EXPECT_EXIT runs the block in a child process. std::exit runs static destructors while the
  // balloon is still up, and the child must still end with code 0.
  EXPECT_EXIT(
      {
        vcl::TEdit edit(nullptr);
        edit.SetBounds(0, 0, 50, 20);
        Componentsbase::SharedBalloonTip().ShowError(&edit, "shown at the end");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
