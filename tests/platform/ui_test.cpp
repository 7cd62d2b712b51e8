/*
 * Tests the user-interface calls: message boxes, open and save dialogs, the folder browser and
 * help. Without a ScriptedUi each call answers headlessly, and a message box prints a UTF-8 notice
 * to stderr. With one, answers are queued for one kind of call, every call is recorded in order to
 * be read back with CallAt, and a call with nothing queued acts as cancelled.
 */
#include "platform/ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/support/scripted_ui.h"

namespace {

using namespace platform;
using testsupport::ScriptedUi;

const HWND kOwner = reinterpret_cast<HWND>(uintptr_t{0x4242});
// Pairs of display name and pattern, each ended by a NUL; the literal's own terminator closes the
// list with a second NUL.
const char kFilter[] = "Text (*.txt)\0*.txt\0All (*.*)\0*.*\0";

TEST(MessageBoxTest, HeadlessTakesTheAnswerThatChangesNothing) {
  struct Case {
    UINT style;
    int button;
  };
  // Each style gets the button that does nothing: Cancel where the box has one, otherwise No,
  // Abort or OK.
  const Case cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_ICONHAND, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "Replace the file?", "Export", c.style), c.button) << c.style;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[MessageBox] Export: Replace the file?\n");
  }
}

// The notice is for a person at a UTF-8 terminal: the code page's texts converted.
TEST(MessageBoxTest, HeadlessNoticeIsUtf8) {
  testsupport::CodePageScope gbk(kCodePageGbk);
  testing::internal::CaptureStderr();
  // GbkText turns the UTF-8 literals into GBK bytes, the texts a program would pass while GBK is
  // the ANSI code page.
  MessageBox(nullptr, GbkText("是否覆盖文件？").c_str(), GbkText("岚桥网银").c_str(), MB_YESNO);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[MessageBox] 岚桥网银: 是否覆盖文件？\n");
}

// A box of texts in a code page of their own (a font's character set) is read in that code page,
// whatever the ANSI one, and the call says which.
TEST(MessageBoxTest, ABoxInAnotherCodePageReadsAsThatCodePage) {
  // Neither ANSI page is GBK, so the notice comes out right only if the code page named in the
  // call is used.
  for (const unsigned ansi : {kCodePageBig5, kCodePageUs}) {
    testsupport::CodePageScope page(ansi);
    testing::internal::CaptureStderr();
    MessageBoxInCodePage(nullptr, GbkText("是否覆盖文件？").c_str(), GbkText("岚桥网银").c_str(), MB_YESNO,
                         kCodePageGbk);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[MessageBox] 岚桥网银: 是否覆盖文件？\n") << ansi;
  }
  ScriptedUi ui;
  MessageBoxInCodePage(kOwner, "text", "caption", MB_OK, kCodePageGbk);
  MessageBox(kOwner, "text", "caption", MB_OK);
  EXPECT_EQ(ui.CallAt<MessageBoxCall>(0).codePage, kCodePageGbk);
  EXPECT_EQ(ui.CallAt<MessageBoxCall>(1).codePage, 0u);  // the ANSI code page
}

TEST(MessageBoxTest, ScriptedAnswersAndRecordedCalls) {
  ScriptedUi ui;
  ui.AnswerButton(IDOK);
  EXPECT_EQ(MessageBox(kOwner, "text", "caption", MB_OKCANCEL | MB_ICONHAND), IDOK);
  // The one queued answer went to the first call, so this call falls back to the headless answer
  // for OK/Cancel.
  EXPECT_EQ(MessageBox(nullptr, "second", "", MB_OKCANCEL), IDCANCEL);  // nothing queued
  ASSERT_EQ(ui.calls().size(), 2u);
  const MessageBoxCall call = ui.CallAt<MessageBoxCall>(0);
  EXPECT_EQ(call.owner, kOwner);
  EXPECT_EQ(call.text, "text");
  EXPECT_EQ(call.caption, "caption");
  EXPECT_EQ(call.style, 0x11u);
}

// A scripted answer is for one kind of call: another kind fails the test and gets the headless
// answer, and the answer waits for its own kind.
TEST(ScriptedUiTest, AnAnswerForAnotherKindOfCallFailsTheTest) {
  ScriptedUi ui;
  ui.AnswerButton(IDOK);
  char name[MAX_PATH] = "";
  OPENFILENAME dialog;
  dialog.lStructSize = 76;
  dialog.lpstrFile = name;
  dialog.nMaxFile = sizeof name;
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(GetOpenFileName(&dialog), FALSE),
                          "the script answers a message box, but the call is GetOpenFileName");
  // The mismatched answer stayed queued and goes to this message box.
  EXPECT_EQ(MessageBox(nullptr, "x", "", MB_OKCANCEL), IDOK);
  // The mismatched call was recorded too, and reading it back as another kind is reported as a
  // failure.
  EXPECT_NONFATAL_FAILURE(ui.CallAt<FolderCall>(0), "user-interface call 0 is GetOpenFileName");
}

class FileDialogTest : public ::testing::Test {
 protected:
  FileDialogTest() {
    dialog_.lStructSize = 88;
    dialog_.hwndOwner = kOwner;
    dialog_.lpstrFilter = kFilter;
    dialog_.nFilterIndex = 2;
    dialog_.lpstrFile = buffer_;
    dialog_.nMaxFile = sizeof buffer_;
    dialog_.lpstrInitialDir = "/data";
    dialog_.lpstrDefExt = "lll";
    dialog_.Flags = OFN_HIDEREADONLY | OFN_SHOWHELP | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  }

  ScriptedUi ui_;
  // Holds the initial name the responder receives, and keeps it when a call fails.
  char buffer_[1024] = "/data/start.txt";
  OPENFILENAME dialog_;
};

TEST_F(FileDialogTest, HandsOverTheRecordAndGivesBackOneFile) {
  ui_.AnswerFiles({"/data/report.final.csv"}, 1);
  ASSERT_EQ(GetOpenFileName(&dialog_), TRUE);
  EXPECT_STREQ(buffer_, "/data/report.final.csv");
  // "/data/" is six bytes, so the name starts at 6; the last dot sits at 18, so the extension
  // starts at 19.
  EXPECT_EQ(dialog_.nFileOffset, 6);
  EXPECT_EQ(dialog_.nFileExtension, 19);
  EXPECT_EQ(dialog_.nFilterIndex, 1u);

  const FileDialogCall call = ui_.CallAt<FileDialogCall>(0);
  EXPECT_FALSE(call.save);
  EXPECT_EQ(call.owner, kOwner);
  EXPECT_EQ(call.name, "/data/start.txt");
  EXPECT_EQ(call.folder, "/data");
  EXPECT_EQ(call.defaultExt, "lll");
  EXPECT_EQ(call.structSize, 88u);
  EXPECT_EQ(call.flags, 0x1814u);
  EXPECT_EQ(call.filterIndex, 2u);
  EXPECT_EQ(call.filters, (std::vector<std::pair<std::string, std::string>>{{"Text (*.txt)", "*.txt"},
                                                                            {"All (*.*)", "*.*"}}));
}

TEST_F(FileDialogTest, SeveralFilesComeAsFolderAndNames) {
  dialog_.Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT;
  ui_.AnswerFiles({"/data/a.txt", "/data/b.txt"});
  ASSERT_EQ(GetOpenFileName(&dialog_), TRUE);
  // The buffer holds the folder, then each name, then an empty name: 5+1+5+1+5+1+1 = 19 bytes; the
  // first name starts after the folder's NUL, at 6.
  EXPECT_EQ(std::string(buffer_, 19), std::string("/data\0a.txt\0b.txt\0\0", 19));
  EXPECT_EQ(dialog_.nFileOffset, 6);
  EXPECT_EQ(dialog_.nFilterIndex, 2u);  // left as it was

  ui_.AnswerFiles({"/a.txt", "/b.txt"});
  ASSERT_EQ(GetOpenFileName(&dialog_), TRUE);
  // The root keeps its slash, so the first name starts at 2.
  EXPECT_EQ(std::string(buffer_, 15), std::string("/\0a.txt\0b.txt\0\0", 15));
  EXPECT_EQ(dialog_.nFileOffset, 2);
}

TEST_F(FileDialogTest, NameOffsetSkipsTrailBytesThatLookLikeSeparators) {
  const unsigned saved = GetACP();
  SetACP(950);
  const std::string name = "\xB3\x5C.txt";  // Big5 許.txt
  ui_.AnswerFiles({"/data/" + name});
  ASSERT_EQ(GetSaveFileName(&dialog_), TRUE);
  SetACP(saved);
  // The two-byte character fills offsets 6 and 7 and the dot sits at 8, so the extension starts at
  // 9; an offset of 6 shows the trail byte was not taken for a separator.
  EXPECT_EQ(dialog_.nFileOffset, 6);
  EXPECT_EQ(dialog_.nFileExtension, 9);
  EXPECT_TRUE(ui_.CallAt<FileDialogCall>(0).save);
}

TEST_F(FileDialogTest, CancelAndFailures) {
  EXPECT_EQ(GetOpenFileName(&dialog_), FALSE);  // nothing queued: cancelled
  // An extended error of 0 marks a cancel, not a failure.
  EXPECT_EQ(CommDlgExtendedError(), 0u);

  ui_.AnswerFiles({"/data/a.txt", "/data/b.txt"});
  EXPECT_EQ(GetSaveFileName(&dialog_), FALSE);  // a save dialog takes one file
  EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);

  dialog_.Flags |= OFN_EXPLORER | OFN_ALLOWMULTISELECT;
  ui_.AnswerFiles({"/data/a.txt", "/other/b.txt"});
  // Names from two folders cannot be written as one folder followed by its names.
  EXPECT_EQ(GetOpenFileName(&dialog_), FALSE);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_INVALIDFILENAME);

  ui_.AnswerFiles({"/data/" + std::string(2000, 'n')});
  EXPECT_EQ(GetOpenFileName(&dialog_), FALSE);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(buffer_, "/data/start.txt");

  dialog_.lStructSize = 60;
  EXPECT_EQ(GetOpenFileName(&dialog_), FALSE);
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  // The four earlier calls were recorded, the cancelled one included; the wrong struct size is
  // refused before anything is recorded.
  EXPECT_EQ(ui_.calls().size(), 4u);  // the last call never reached the responder
}

int SelectStart(HWND window, UINT message, LPARAM, LPARAM data) {
  // Once the browser reports it is ready, this chooses the start folder from the path the test
  // passed in lParam.
  if (message == BFFM_INITIALIZED) SendMessage(window, BFFM_SETSELECTIONA, TRUE, data);
  return 0;
}

TEST(FolderBrowserTest, StartsAtTheCallbacksFolderAndGivesThePath) {
  ScriptedUi ui;
  ui.AnswerFolder("/home/user/Exports");
  char display[MAX_PATH];
  const char start[] = "/home/user/";
  BROWSEINFO browse;
  browse.hwndOwner = kOwner;
  browse.pszDisplayName = display;
  browse.lpszTitle = "Choose a folder";
  browse.ulFlags = BIF_RETURNONLYFSDIRS;
  browse.lpfn = SelectStart;
  browse.lParam = reinterpret_cast<LPARAM>(start);

  IMalloc* allocator = nullptr;
  ASSERT_EQ(SHGetMalloc(&allocator), S_OK);
  LPITEMIDLIST list = SHBrowseForFolder(&browse);
  ASSERT_NE(list, nullptr);
  char path[MAX_PATH];
  ASSERT_EQ(SHGetPathFromIDList(list, path), TRUE);
  EXPECT_STREQ(path, "/home/user/Exports");
  EXPECT_STREQ(display, "Exports");
  allocator->Free(list);
  allocator->Release();
  EXPECT_EQ(SHGetPathFromIDList(list, path), FALSE);  // freed

  const FolderCall call = ui.CallAt<FolderCall>(0);
  // The responder sees the folder the callback chose.
  EXPECT_EQ(call.folder, "/home/user/");
  EXPECT_EQ(call.title, "Choose a folder");
  EXPECT_EQ(call.flags, BIF_RETURNONLYFSDIRS);

  EXPECT_EQ(SHBrowseForFolder(&browse), nullptr);  // nothing queued: cancelled
  ui.AnswerFolder("/" + std::string(300, 'x'));
  list = SHBrowseForFolder(&browse);
  // The path is 301 bytes, beyond MAX_PATH, so it is not copied out; the list is still freed
  // afterwards.
  EXPECT_EQ(SHGetPathFromIDList(list, path), FALSE);  // longer than MAX_PATH
  CoTaskMemFree(list);
}

TEST(HtmlHelpTest, RecordsTheTopic) {
  ScriptedUi ui;
  // With nothing queued, help reports failure with a null window.
  EXPECT_EQ(HtmlHelp(GetDesktopWindow(), "Help/Quorvane.chm::/HTML/login.htm", HH_DISPLAY_TOPIC, 0), nullptr);
  ui.AnswerHelp(true);
  EXPECT_NE(HtmlHelp(GetDesktopWindow(), "x.chm", HH_DISPLAY_TOPIC, 0), nullptr);
  const HelpCall call = ui.CallAt<HelpCall>(0);
  EXPECT_EQ(call.caller, GetDesktopWindow());
  EXPECT_EQ(call.topic, "Help/Quorvane.chm::/HTML/login.htm");
  EXPECT_EQ(call.command, HH_DISPLAY_TOPIC);
}

}  // namespace
