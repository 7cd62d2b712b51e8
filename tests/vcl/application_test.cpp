/*
 * Exercises the global Application and Screen objects against a scripted UI that answers and
 * records each message box. Message and error boxes are owned by the window handle set on
 * Application, and error boxes carry its title as caption. HandleException, called inside a catch
 * block, turns the exception in flight into an error box with its message. Readers added with
 * AddExceptionReader give the text for exception types that share no base class. Screen tracks
 * live forms, desktop size and pixels per inch.
 */
#include "vcl/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/gdi.h"
#include "platform/ui.h"
#include "tests/support/scripted_ui.h"
#include "vcl/forms.h"
#include "vcl/sysutils.h"

namespace {

using namespace vcl;
using testsupport::ScriptedUi;

// The handle is only compared with each box's owner, so any non-null value serves.
const platform::HWND kHostWindow = reinterpret_cast<platform::HWND>(uintptr_t{0x5150});

TEST(ApplicationTest, MessageBoxesAndErrorBoxesAreOwnedByTheHostWindow) {
  ScriptedUi ui;
  ui.AnswerButton(platform::IDOK);
  Application->SetHandle(kHostWindow);
  Application->SetTitle("Quorvane");
  EXPECT_EQ(Application->MessageBox("text", "caption", platform::MB_OKCANCEL | platform::MB_ICONQUESTION),
            platform::IDOK);
  for (int kind = 0; kind < 3; ++kind) {
    try {
      if (kind == 0) throw EConvertError("'x' is not a valid floating point value");
      if (kind == 1) throw std::runtime_error("out of memory");
      // An int carries no message, so its box reads "Unknown exception".
      throw 42;
    } catch (...) {
      Application->HandleException(nullptr);
    }
  }
  // Owner and title are global; clearing them keeps later tests from seeing this test's values.
  Application->SetHandle(nullptr);
  Application->SetTitle("");
  ASSERT_EQ(ui.calls().size(), 4u);
  const auto question = ui.CallAt<platform::MessageBoxCall>(0);
  EXPECT_EQ(question.owner, kHostWindow);
  EXPECT_EQ(question.style, platform::MB_OKCANCEL | platform::MB_ICONQUESTION);
  const char* texts[] = {"'x' is not a valid floating point value", "out of memory", "Unknown exception"};
  for (int i = 1; i < 4; ++i) {
    const auto box = ui.CallAt<platform::MessageBoxCall>(i);
    EXPECT_EQ(box.owner, kHostWindow);
    EXPECT_EQ(box.text, texts[i - 1]);
    EXPECT_EQ(box.caption, "Quorvane");
    EXPECT_EQ(box.style, platform::MB_OK | platform::MB_ICONERROR);
  }
}

// An exception type of a library above, without a base class.
struct ForeignError {
  AnsiString text;
};

// Rethrows the active exception to learn its type. Returning false for any other type lets the
// default text apply.
bool ReadForeignError(AnsiString& message) {
  try {
    throw;
  } catch (const ForeignError& e) {
    message = e.text;
    return true;
  } catch (...) {
    return false;
  }
}

TEST(ApplicationTest, AnExceptionReaderGivesTheMessageOfItsOwnTypeOnly) {
  ScriptedUi ui;
  ui.AnswerButton(platform::IDOK);
  AddExceptionReader(&ReadForeignError);
  for (int kind = 0; kind < 2; ++kind) {
    try {
      if (kind == 0) throw ForeignError{"QVFR036"};
      throw 42;
    } catch (...) {
      Application->HandleException(nullptr);
    }
  }
  // Once removed, the reader no longer applies, and the same exception falls back to "Unknown
  // exception".
  RemoveExceptionReader(&ReadForeignError);
  try {
    throw ForeignError{"QVFR036"};
  } catch (...) {
    Application->HandleException(nullptr);
  }
  ASSERT_EQ(ui.calls().size(), 3u);
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(0).text, "QVFR036");
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(1).text, "Unknown exception");
  EXPECT_EQ(ui.CallAt<platform::MessageBoxCall>(2).text, "Unknown exception");
}

TEST(ApplicationTest, ScreenKeepsTheFormsTheDesktopAndThePixelsPerInch) {
  // Counting from the starting count keeps the test independent of forms that other tests leave
  // open.
  const int before = Screen->FormCount();
  {
    TForm form(nullptr);
    EXPECT_EQ(Screen->FormCount(), before + 1);
    EXPECT_EQ(Screen->Forms(before), &form);
  }
  EXPECT_EQ(Screen->FormCount(), before);
  // Once the form is destroyed, that index is past the end of the list.
  EXPECT_THROW(Screen->Forms(before), EListError);
  EXPECT_EQ(Screen->DesktopWidth(), 1024);
  Screen->SetDesktopSize(800, 600);
  EXPECT_EQ(Screen->DesktopHeight(), 600);
  // Puts the desktop back to 1024 by 768 so later tests read the size checked above.
  Screen->SetDesktopSize(1024, 768);
  EXPECT_EQ(Screen->PixelsPerInch(), 96);
  platform::SetScreenLogPixels(144);
  EXPECT_EQ(Screen->PixelsPerInch(), 144);
  platform::SetScreenLogPixels(0);
}

}  // namespace
