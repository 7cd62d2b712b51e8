/*
 * Checks the emulated window manager through one registered class whose procedure logs every
 * message it receives. The tests cover per-window state kept in GWLP_USERDATA, case-insensitive
 * class names, and destruction of a parent before its descendants. They also cover the errors
 * reported for unknown classes, refused creation, dead handles, duplicate names and classes that
 * still have windows. Each test registers the class in SetUp and unregisters it in TearDown.
 */
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lasterror.h"

namespace {

using namespace platform;

// A class whose procedure records every message and keeps a counter per window.
std::vector<std::pair<HWND, UINT>>& Received() {
  // Shared by every window of the class; SetUp clears it so each test sees only its own messages.
  static std::vector<std::pair<HWND, UINT>> received;
  return received;
}

LRESULT CounterProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Received().emplace_back(window, message);
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // A create parameter of -1 makes WM_CREATE answer -1, which refuses the creation.
    return create->lpCreateParams == reinterpret_cast<void*>(-1) ? -1 : 0;
  }
  if (message == WM_USER) {
    // Adds wParam to the window's own counter and returns the total. Sending 2 then 3 to one
    // window answers 2 then 5, while another window starts from 0.
    const LONG_PTR count = GetWindowLongPtr(window, GWLP_USERDATA) + static_cast<LONG_PTR>(wParam);
    SetWindowLongPtr(window, GWLP_USERDATA, count);
    return count;
  }
  return 0;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Received().clear();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = CounterProcedure;
    windowClass.lpszClassName = "Counter_Class";
    ASSERT_NE(RegisterClass(&windowClass), 0);
  }
  void TearDown() override { UnregisterClass("Counter_Class", nullptr); }

  static HWND Make(HWND parent = nullptr, void* param = nullptr) {
    // The lower-case spelling still finds the class registered as Counter_Class, since class names
    // match without regard to case.
    return CreateWindowEx(0, "counter_class", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, param);
  }
};

TEST_F(WindowTest, MessagesGoToTheProcedureOfTheWindowsClass) {
  HWND a = Make();
  HWND b = Make();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(SendMessage(a, WM_USER, 2, 0), 2);
  EXPECT_EQ(SendMessage(a, WM_USER, 3, 0), 5);
  EXPECT_EQ(SendMessage(b, WM_USER, 1, 0), 1);
  char name[64];
  EXPECT_EQ(GetClassName(a, name, sizeof name), 13);
  EXPECT_STREQ(name, "Counter_Class");  // the registered spelling
  EXPECT_EQ(DestroyWindow(a), TRUE);
  EXPECT_EQ(DestroyWindow(b), TRUE);
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenAfterIt) {
  HWND parent = Make();
  HWND child = Make(parent);
  HWND grandchild = Make(child);
  EXPECT_EQ(GetParent(grandchild), child);
  // Cleared after creation so only the destruction messages are compared.
  Received().clear();
  EXPECT_EQ(DestroyWindow(parent), TRUE);
  const std::vector<std::pair<HWND, UINT>> expected = {
      {parent, WM_DESTROY}, {child, WM_DESTROY}, {grandchild, WM_DESTROY}};
  EXPECT_EQ(Received(), expected);
  for (HWND window : {parent, child, grandchild}) EXPECT_EQ(IsWindow(window), FALSE);
}

TEST_F(WindowTest, FailuresAsTheSystemReportsThem) {
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));

  // A procedure that refuses WM_CREATE leaves no window behind.
  Received().clear();
  EXPECT_EQ(Make(nullptr, reinterpret_cast<void*>(-1)), nullptr);
  ASSERT_EQ(Received().size(), 2u);
  EXPECT_EQ(Received()[1].second, WM_DESTROY);
  // The handle that received WM_CREATE no longer names a window.
  EXPECT_EQ(IsWindow(Received()[0].first), FALSE);

  HWND gone = Make();
  DestroyWindow(gone);
  EXPECT_EQ(SendMessage(gone, WM_USER, 1, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(DestroyWindow(gone), FALSE);
  EXPECT_EQ(Make(gone), nullptr);  // a parent that is not a window

  WNDCLASS twin;
  twin.lpfnWndProc = CounterProcedure;
  twin.lpszClassName = "COUNTER_CLASS";
  EXPECT_EQ(RegisterClass(&twin), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

  HWND live = Make();
  // Refused while live exists; destroying it afterwards lets TearDown's unregistration succeed.
  EXPECT_EQ(UnregisterClass("Counter_Class", nullptr), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(live);
}

}  // namespace
