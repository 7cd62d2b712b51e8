/*
 * Tests the message-box and help helpers against a scripted UI and a loaded language library with
 * its call counts. Texts and captions are looked up or mapped in the current code page, and each
 * box's owner is the application's window. The tests also check the icon and button flags, the
 * button answered, Big5 card errors converted only on code page 950, and the help topic path.
 * OpenHelpTopic reads the installation's help file through g_SysInfo and throws when it is null.
 */
#include "sysinfo/messageboxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "bridges/langclient.h"
#include "platform/codepage.h"
#include "platform/ui.h"
#include "sysinfo/sysinfo.h"
#include "tests/support/langfixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/thrown.h"
#include "tests/sysinfo/sysinfo_fixture.h"
#include "vcl/application.h"

namespace {

using platform::MessageBoxCall;

class MessageBoxesTest : public LoadedLanguageLibraryTest {
 protected:
  // Starts on the US code page, so looked-up texts and captions come back in English.
  MessageBoxesTest() { lib_.SetCurrentLanguage(platform::kCodePageUs); }

  // The one box shown: its text, caption and flags, and its owner the application's window.
  MessageBoxCall OnlyBox() const {
    // An expectation rather than an assertion, so the box is still read and its fields are
    // reported even when the count is wrong.
    EXPECT_EQ(ui_.calls().size(), 1u);
    const MessageBoxCall box = ui_.CallAt<MessageBoxCall>(0);
    EXPECT_EQ(box.owner, vcl::Application->Handle());
    return box;
  }

  testsupport::ScriptedUi ui_;
};

// The style values are the Windows icon flags: 64 is MB_ICONINFORMATION and 16 is MB_ICONERROR.
// The info box fills its parameter into the looked-up text, and the error box appends the code to
// its text but shows its caption unlooked.
TEST_F(MessageBoxesTest, InfoAndErrorBoxesShowTheirTextsCaptionsAndIcons) {
  const struct {
    std::function<void()> show;
    const char* text;
    const char* caption;
    unsigned style;
  } cases[] = {
      // Text and caption in the language; the information icon.
      {[] { ShowInfoBox("QVMF101  ;20230229", "QVFR003"); }, "20230229 is not a valid date.",
       "Please confirm", 64},
      // The text with its code, the caller's caption as given; the error icon.
      {[] { ShowErrorBox("QVMF100", "QVFR003"); },
       "A date must be eight digits: year, month and day (yyyymmdd). (QVMF100)", "QVFR003", 16},
  };
  // Each case shows exactly one box, so case i is the call at index i.
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].show();
    const MessageBoxCall box = ui_.CallAt<MessageBoxCall>(static_cast<int>(i));
    EXPECT_EQ(box.owner, vcl::Application->Handle());
    EXPECT_EQ(box.text, cases[i].text);
    EXPECT_EQ(box.caption, cases[i].caption);
    EXPECT_EQ(box.style, cases[i].style);
  }
}

// Only a text starting with "NC" is a card error. On 437 it is shown unconverted, with no Big52GB
// call. On 950 only the first text is converted, and then each of the two boxes passes GB2Big5
// once.
TEST_F(MessageBoxesTest, ErrorBoxConvertsACardErrorFromBig5OnlyOn950) {
  const std::string cardError = "NC" + CodePageBytes(platform::kCodePageBig5, "卡片錯誤");
  ShowErrorBox(cardError, "");
  EXPECT_EQ(lib_.Calls("Big52GB"), 0);
  EXPECT_EQ(ui_.CallAt<MessageBoxCall>(0).text, cardError);  // 437: no mapping, the text as given

  lib_.SetCurrentLanguage(platform::kCodePageBig5);
  ShowErrorBox(cardError, "");
  ShowErrorBox("XX" + cardError.substr(2), "");
  EXPECT_EQ(lib_.Calls("Big52GB"), 1);
  // The GBK text is then mapped for the Traditional language: without a mapping, back to Big5.
  EXPECT_EQ(ui_.CallAt<MessageBoxCall>(1).text, cardError);
  EXPECT_EQ(lib_.Calls("GB2Big5"), 2);
}

// 33 is MB_OKCANCEL (1) with MB_ICONQUESTION (32), and the question box returns whatever button
// the scripted UI answers. Its text is looked up without the code.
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

// The text is shown as given, while the caption code is still looked up.
TEST_F(MessageBoxesTest, MessageBoxShowsItsTextAsGivenWithTheCallersFlags) {
  ui_.AnswerButton(platform::IDNO);
  EXPECT_EQ(ShowMessageBox("QVMF100", "QVFR003", platform::MB_YESNO), platform::IDNO);
  const MessageBoxCall box = OnlyBox();
  EXPECT_EQ(box.text, "QVMF100");
  EXPECT_EQ(box.caption, "Please confirm");
  EXPECT_EQ(box.style, platform::MB_YESNO);
}

class HelpTopicTest : public sysinfo_test::InstallationTest {};

// The topic path is the help file, "::/HTML/", the topic and ".htm"; it is displayed with the
// desktop as the caller.
TEST_F(HelpTopicTest, OpensTheTopicOfTheInstallationsHelpFile) {
  testsupport::ScriptedUi ui;
  g_SysInfo->LocalFile.SetHelpFile("C:\\QV\\Help\\Quorvane.chm");
  OpenHelpTopic("login");
  const auto help = ui.CallAt<platform::HelpCall>(0);
  EXPECT_EQ(help.topic, "C:\\QV\\Help\\Quorvane.chm::/HTML/login.htm");
  EXPECT_EQ(help.caller, platform::GetDesktopWindow());
  EXPECT_EQ(help.command, platform::HH_DISPLAY_TOPIC);
  EXPECT_EQ(help.data, 0u);

  // With g_SysInfo null, OpenHelpTopic throws before showing anything, so the count of calls stays
  // at one. The pointer is put back afterwards for the fixture.
  SysInfo* info = g_SysInfo;
  g_SysInfo = nullptr;
  EXPECT_EQ(testsupport::Thrown([] { OpenHelpTopic("login"); }), "BAS0000 System has not been inited.");
  g_SysInfo = info;
  EXPECT_EQ(ui.calls().size(), 1u);
}

}  // namespace
