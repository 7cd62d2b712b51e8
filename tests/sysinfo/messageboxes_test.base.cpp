#include "sysinfo/messageboxes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui.h"
#include "tests/support/scripted_ui.h"
#include "tests/sysinfo/languagefixture.h"
#include "vcl/application.h"

namespace {

using platform::MessageBoxCall;
using sysinfo_test::Bytes;

class MessageBoxesTest : public sysinfo_test::LanguageTest {
 protected:
  MessageBoxesTest() { lib_.SetCurrentLanguage(kCharsetEnglish); }

  // The one box shown: its text, caption and flags, and its owner the application's window.
  MessageBoxCall OnlyBox() const {
    EXPECT_EQ(ui_.calls().size(), 1u);
    const MessageBoxCall box = ui_.CallAt<MessageBoxCall>(0);
    EXPECT_EQ(box.owner, vcl::Application->Handle());
    return box;
  }

  testsupport::ScriptedUi ui_;
};

TEST_F(MessageBoxesTest, InfoBoxTranslatesTextAndCaption) {
  ShowInfoBox("QVMF101  ;20230229", "QVFR003");
  const MessageBoxCall box = OnlyBox();
  EXPECT_EQ(box.text, "20230229 is not a valid date.");
  EXPECT_EQ(box.caption, "Please confirm");
  EXPECT_EQ(box.style, 64u);
}

TEST_F(MessageBoxesTest, ErrorBoxShowsTheTextWithItsCodeUnderTheCallersCaption) {
  ShowErrorBox("QVMF100", "QVFR003");
  const MessageBoxCall box = OnlyBox();
  EXPECT_EQ(box.text, "A date must be eight digits: year, month and day (yyyymmdd). (QVMF100)");
  EXPECT_EQ(box.caption, "QVFR003");
  EXPECT_EQ(box.style, 16u);
}

TEST_F(MessageBoxesTest, ErrorBoxConvertsACardErrorFromBig5OnlyOn950) {
  const std::string cardError = "NC" + Bytes(kCharsetBig5, "卡片錯誤");
  ShowErrorBox(cardError, "");
  EXPECT_EQ(lib_.Calls("Big52GB"), 0);
  EXPECT_EQ(ui_.CallAt<MessageBoxCall>(0).text, cardError);  // 437: no mapping, the text as given

  lib_.SetCurrentLanguage(kCharsetBig5);
  ShowErrorBox(cardError, "");
  ShowErrorBox("XX" + cardError.substr(2), "");
  EXPECT_EQ(lib_.Calls("Big52GB"), 1);
  // The GBK text is then mapped for the Traditional language: without a mapping, back to Big5.
  EXPECT_EQ(ui_.CallAt<MessageBoxCall>(1).text, cardError);
  EXPECT_EQ(lib_.Calls("GB2Big5"), 2);
}

TEST_F(MessageBoxesTest, QuestionBoxAnswersTheButtonPressed) {
  ui_.AnswerButton(platform::IDCANCEL);
  EXPECT_EQ(ShowQuestionBox("QVMF100"), platform::IDCANCEL);
  const MessageBoxCall box = OnlyBox();
  EXPECT_EQ(box.text, "A date must be eight digits: year, month and day (yyyymmdd).");
  EXPECT_EQ(box.caption, "Please confirm");
  EXPECT_EQ(box.style, 33u);

  ui_.AnswerButton(platform::IDOK);
  EXPECT_EQ(ShowQuestionBox("QVMF100"), platform::IDOK);
}

TEST_F(MessageBoxesTest, MessageBoxShowsItsTextAsGivenWithTheCallersFlags) {
  ui_.AnswerButton(platform::IDNO);
  EXPECT_EQ(ShowMessageBox("QVMF100", "QVFR003", platform::MB_YESNO), platform::IDNO);
  const MessageBoxCall box = OnlyBox();
  EXPECT_EQ(box.text, "QVMF100");
  EXPECT_EQ(box.caption, "Please confirm");
  EXPECT_EQ(box.style, platform::MB_YESNO);
}

}  // namespace
