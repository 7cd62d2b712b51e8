// QVBaseV1's message boxes: each line and the caption through the thread's language object, the
// flags of each box, the question's caption, the texts in the code page of the object's character
// set, and no box on a thread without a language object.
#include "sysinfo/messageboxes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "sysinfo/messagetext.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/threadblock.h"
#include "tests/support/thrown.h"

namespace {

class V1MessageBoxesTest : public ::testing::Test {
 protected:
  testsupport::ScriptedUi ui_;
  testsupport::ThreadBlock block_;
};

TEST_F(V1MessageBoxesTest, LinesAndCaptionsPassTheLanguageObjectUnderEachBoxsFlags) {
  const std::string lines = "\xC4\xE3\xBA\xC3\r\nsecond line\r\n\r\nlast\n";
  ShowInfoBox(lines, "Info");
  ShowErrorBox("one", "");
  ui_.AnswerButton(platform::IDCANCEL);
  EXPECT_EQ(ShowQuestionBox("Go on?"), platform::IDCANCEL);
  ui_.AnswerButton(platform::IDYES);
  EXPECT_EQ(ShowMessageBox("text", "Caption", platform::MB_YESNO), platform::IDYES);

  const struct {
    std::string text;
    std::string caption;
    platform::UINT style;
  } expected[] = {
      {lines, "Info", 64},
      {"one", "", 16},
      {"Go on?", MessageOf("QVFR003"), 33},
      {"text", "Caption", platform::MB_YESNO},
  };
  ASSERT_EQ(ui_.calls().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto box = ui_.CallAt<platform::MessageBoxCall>(static_cast<int>(i));
    EXPECT_EQ(box.text, expected[i].text) << i;
    EXPECT_EQ(box.caption, expected[i].caption) << i;
    EXPECT_EQ(box.style, expected[i].style) << i;
    EXPECT_EQ(box.codePage, platform::kCodePageGbk) << i;  // the language object's GB2312
  }
}

TEST_F(V1MessageBoxesTest, NoBoxOnAThreadWithoutLanguageObject) {
  CurrentThreadObjects().Release();
  EXPECT_EQ(testsupport::Thrown([] { ShowErrorBox("one", ""); }), "BAS0000 System has not been inited.");
  EXPECT_EQ(testsupport::Thrown([] { ShowQuestionBox("two"); }), "BAS0000 System has not been inited.");
  EXPECT_TRUE(ui_.calls().empty());
}

}  // namespace
