/*
 * ChooseView decides from four environment values whether the Qt view loads. A first value of
 * "headless" refuses the view even when every display is set. Otherwise, any non-empty display,
 * Wayland display or Qt platform name loads it, and with none of them set it does not load.
 */
#include "vcl/viewloader.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewLoaderTest, TheViewLoadsWithADisplayOrAQtPlatformUnlessHeadlessIsAsked) {
  const struct {
    const char* qvView;
    const char* display;
    const char* wayland;
    const char* qpa;
    bool load;
  } cases[] = {
      {nullptr, ":0", nullptr, nullptr, true},
      {nullptr, nullptr, "wayland-0", nullptr, true},
      {nullptr, nullptr, nullptr, "offscreen", true},
      {"", ":0", nullptr, nullptr, true},
      {"qt", ":0", nullptr, nullptr, true},
      {"headless", ":0", "wayland-0", "xcb", false},
      {nullptr, nullptr, nullptr, nullptr, false},
      {nullptr, "", "", "", false},  // set but empty: no display
  };
  for (const auto& c : cases) {
    // Unset values are traced as "-", so each failure names its case.
    SCOPED_TRACE(std::string(c.qvView ? c.qvView : "-") + " " + (c.display ? c.display : "-") + " " +
                 (c.wayland ? c.wayland : "-") + " " + (c.qpa ? c.qpa : "-"));
    const vcl::TViewChoice choice = vcl::ChooseView(c.qvView, c.display, c.wayland, c.qpa);
    EXPECT_EQ(choice.load, c.load);
    // A reason is given exactly when the view does not load.
    EXPECT_EQ(choice.reason.empty(), c.load);
  }
}

}  // namespace
