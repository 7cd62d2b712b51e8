#include "platform/tooltip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/lasterror.h"
#include "platform/window.h"

namespace {

using namespace platform;

constexpr DWORD kBalloonStyle = WS_POPUP | TTS_BALLOON | TTS_CLOSE;

HWND MakeTooltip() {
  return CreateWindowEx(0, TOOLTIPS_CLASS, "", kBalloonStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

TooltipState StateOf(HWND window) {
  TooltipState state;
  EXPECT_EQ(GetTooltipState(window, &state), TRUE);
  return state;
}

LPARAM Record(const void* record) { return reinterpret_cast<LPARAM>(record); }

TTTOOLINFOA Tool(UINT_PTR id, char* text) {
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V3_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_TRACK;
  tool.uId = id;
  tool.lpszText = text;
  return tool;
}

TEST(TooltipTest, TheClassIsThereFromTheStartAndItsWindowsAreCounted) {
  const int before = CountWindows(TOOLTIPS_CLASS);
  HWND first = MakeTooltip();
  HWND second = CreateWindowEx(0, "TOOLTIPS_CLASS32", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(CountWindows(TOOLTIPS_CLASS), before + 2);
  EXPECT_GE(CountWindows(nullptr), before + 2);
  EXPECT_EQ(CountWindows("NoSuchClass"), 0);

  const TooltipState fresh = StateOf(first);
  EXPECT_EQ(fresh.style, kBalloonStyle);
  EXPECT_FALSE(fresh.active);
  EXPECT_TRUE(fresh.tools.empty());
  EXPECT_EQ(fresh.maxWidth, -1);

  EXPECT_EQ(DestroyWindow(first), TRUE);
  EXPECT_EQ(DestroyWindow(second), TRUE);
  EXPECT_EQ(CountWindows(TOOLTIPS_CLASS), before);
  TooltipState gone;
  EXPECT_EQ(GetTooltipState(first, &gone), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST(TooltipTest, TrackingATool) {
  HWND tip = MakeTooltip();
  EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 200), -1);
  EXPECT_EQ(SendMessage(tip, TTM_SETMAXTIPWIDTH, 0, 300), 200);

  std::string text = "amount too large";
  TTTOOLINFOA tool = Tool(0, text.data());
  EXPECT_EQ(SendMessage(tip, TTM_ADDTOOLA, 0, Record(&tool)), TRUE);
  text = "changed after adding";  // the tooltip holds its own copy; later messages read no text
  EXPECT_EQ(SendMessage(tip, TTM_SETTITLEA, TTI_ERROR, Record("Error")), TRUE);
  SendMessage(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(static_cast<WORD>(-5), 700));
  EXPECT_FALSE(StateOf(tip).active);  // added, not yet up
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&tool));

  TooltipState up = StateOf(tip);
  EXPECT_TRUE(up.active);
  EXPECT_EQ(up.text, "amount too large");
  EXPECT_EQ(up.title, "Error");
  EXPECT_EQ(up.icon, TTI_ERROR);
  EXPECT_EQ(up.x, -5);
  EXPECT_EQ(up.y, 700);
  EXPECT_EQ(up.maxWidth, 300);
  ASSERT_EQ(up.tools.size(), 1u);
  EXPECT_EQ(up.tools[0].size, TTTOOLINFOA_V3_SIZE);
  EXPECT_EQ(up.tools[0].flags, TTF_IDISHWND | TTF_TRACK);

  // Taking it down keeps the tool; removing the tracked tool takes its tip down.
  SendMessage(tip, TTM_TRACKACTIVATE, FALSE, Record(&tool));
  EXPECT_FALSE(StateOf(tip).active);
  EXPECT_EQ(StateOf(tip).tools.size(), 1u);
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&tool));
  SendMessage(tip, TTM_DELTOOLA, 0, Record(&tool));
  EXPECT_FALSE(StateOf(tip).active);
  EXPECT_EQ(StateOf(tip).text, "");
  EXPECT_TRUE(StateOf(tip).tools.empty());
  SendMessage(tip, TTM_DELTOOLA, 0, Record(&tool));  // no tool: nothing

  // A tool the tooltip does not hold is not tracked; adding a tool of the same window and id
  // replaces it.
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&tool));
  EXPECT_FALSE(StateOf(tip).active);
  std::string first = "first";
  std::string second = "second";
  TTTOOLINFOA a = Tool(7, first.data());
  TTTOOLINFOA b = Tool(7, second.data());
  SendMessage(tip, TTM_ADDTOOLA, 0, Record(&a));
  SendMessage(tip, TTM_ADDTOOLA, 0, Record(&b));
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&a));
  EXPECT_EQ(StateOf(tip).tools.size(), 1u);
  EXPECT_EQ(StateOf(tip).text, "second");
  DestroyWindow(tip);
}

TEST(TooltipTest, RecordFormsAndRefusals) {
  HWND tip = MakeTooltip();
  // The earlier form is read no further than its lParam (a heap record of exactly its size, so
  // that a read past it shows under the address sanitizer).
  std::string text = "earlier";
  auto earlier = std::make_unique<TTTOOLINFOA_V2>();
  earlier->cbSize = TTTOOLINFOA_V2_SIZE;
  earlier->uFlags = TTF_TRACK;
  earlier->uId = 3;
  earlier->lpszText = text.data();
  earlier->lParam = 42;
  EXPECT_EQ(SendMessage(tip, TTM_ADDTOOLA, 0, Record(earlier.get())), TRUE);
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(earlier.get()));
  TooltipState state = StateOf(tip);
  EXPECT_EQ(state.text, "earlier");
  ASSERT_EQ(state.tools.size(), 1u);
  EXPECT_EQ(state.tools[0].size, TTTOOLINFOA_V2_SIZE);
  EXPECT_EQ(state.tools[0].param, 42);
  EXPECT_EQ(state.tools[0].reserved, nullptr);

  // This build's own record size names no form; no record, no text pointer and resource
  // numbers are handled without reading anything.
  TTTOOLINFOA wide = Tool(4, text.data());
  wide.cbSize = sizeof(TTTOOLINFOA);
  EXPECT_EQ(SendMessage(tip, TTM_ADDTOOLA, 0, Record(&wide)), FALSE);
  EXPECT_EQ(SendMessage(tip, TTM_ADDTOOLA, 0, 0), FALSE);
  for (char* pointer : {static_cast<char*>(nullptr), reinterpret_cast<char*>(101), LPSTR_TEXTCALLBACKA}) {
    TTTOOLINFOA odd = Tool(5, pointer);
    EXPECT_EQ(SendMessage(tip, TTM_ADDTOOLA, 0, Record(&odd)), TRUE);
    SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&odd));
    EXPECT_EQ(StateOf(tip).text, "");
  }

  // Titles: the four icons, nothing else; a missing title is refused.
  for (int icon = TTI_NONE; icon <= TTI_ERROR; ++icon) {
    EXPECT_EQ(SendMessage(tip, TTM_SETTITLEA, static_cast<WPARAM>(icon), Record("t")), TRUE);
  }
  EXPECT_EQ(SendMessage(tip, TTM_SETTITLEA, 4, Record("other")), FALSE);
  EXPECT_EQ(SendMessage(tip, TTM_SETTITLEA, TTI_INFO, 0), FALSE);
  EXPECT_EQ(StateOf(tip).icon, TTI_ERROR);
  EXPECT_EQ(StateOf(tip).title, "t");
  DestroyWindow(tip);
}

}  // namespace

namespace {

TEST(TooltipTest, TheObserverHearsOfEveryChangeAndOfTheEnd) {
  struct Heard {
    HWND window;
    bool exists;
    bool active;
  };
  std::vector<Heard> heard;
  SetTooltipObserver([&heard](HWND window) {
    TooltipState state;
    const bool exists = GetTooltipState(window, &state) == TRUE;  // outside the lock: no deadlock
    heard.push_back({window, exists, exists && state.active});
  });
  HWND tip = MakeTooltip();
  EXPECT_TRUE(heard.empty());  // made: nothing shows yet
  std::string text = "shown";
  TTTOOLINFOA tool = Tool(0, text.data());
  SendMessage(tip, TTM_ADDTOOLA, 0, Record(&tool));
  SendMessage(tip, TTM_TRACKACTIVATE, TRUE, Record(&tool));
  SendMessage(tip, WM_USER + 99, 0, 0);  // not a tooltip message: nothing changed
  SendMessage(tip, TTM_TRACKACTIVATE, FALSE, Record(&tool));
  DestroyWindow(tip);
  SetTooltipObserver(nullptr);
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_FALSE(heard[0].active);
  EXPECT_TRUE(heard[1].active);
  EXPECT_FALSE(heard[2].active);
  EXPECT_FALSE(heard[3].exists);
  for (const Heard& each : heard) EXPECT_EQ(each.window, tip);
}

}  // namespace
