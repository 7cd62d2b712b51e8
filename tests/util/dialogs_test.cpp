// The open and save dialog, driven through scripted answers.
#include "util/dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "platform/version.h"
#include "tests/support/codepagescope.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tempdir.h"
#include "util/fileutil.h"

namespace {

namespace fs = std::filesystem;
using platform::FileDialogCall;
using platform::MessageBoxCall;

// In the recorded dialog call this becomes two pairs: ("Text (*.txt)", "*.txt") and ("All (*.*)",
// "*.*").
const char kTextAndAllFilter[] = "Text (*.txt)|*.txt|All (*.*)|*.*";
// This non-null handle is only compared with the owner recorded by the file dialog and the
// question.
const auto kOwner = reinterpret_cast<platform::HWND>(uintptr_t{0x7000});

// Members are built in declaration order: the GBK code page scope first, then the temporary
// folder, then the scripted UI. The UI records each request and hands out the answers queued with
// AnswerFiles and AnswerButton. The constructor sets the reported system to NT 5.1, and the
// destructor resets it.
class OpenFileDlgTest : public ::testing::Test {
 protected:
  OpenFileDlgTest() : codePage_(platform::kCodePageGbk) {
    // The record sizes and flags expected below depend on this version.
    // TheRecordSizeFollowsTheVersion sets its own version for each case.
    platform::SetWinVersion({platform::VER_PLATFORM_WIN32_NT, 5, 1, 2600});
  }
  ~OpenFileDlgTest() override { platform::ResetWinVersion(); }

  // A path text in the temporary folder, in the library's backslash form.
  std::string PathText(const std::string& name) const { return dir_.path().string() + "\\" + name; }
  void Put(const std::string& name) { std::ofstream(dir_.path() / name) << "x"; }
  // Fails the test unless exactly one request was recorded, then reads that request as a file
  // dialog call.
  FileDialogCall OnlyCall() const {
    EXPECT_EQ(ui_.calls().size(), 1u);
    return ui_.CallAt<FileDialogCall>(0);
  }

  testsupport::CodePageScope codePage_;
  testsupport::TempDir dir_;
  testsupport::ScriptedUi ui_;
};

TEST_F(OpenFileDlgTest, OpenDialogReturnsTheChosenFile) {
  Put("in.txt");
  ui_.AnswerFiles({PathText("other.txt")});
  EXPECT_EQ(OpenFileDlg(kOwner, false, kTextAndAllFilter, PathText("in.txt"), false), PathText("other.txt"));

  const FileDialogCall call = OnlyCall();
  EXPECT_FALSE(call.save);
  EXPECT_EQ(call.owner, kOwner);
  EXPECT_EQ(call.name, PathText("in.txt"));  // an existing file is shown as the name
  EXPECT_EQ(call.folder, "");
  EXPECT_EQ(call.filters, (std::vector<std::pair<std::string, std::string>>{{"Text (*.txt)", "*.txt"},
                                                                            {"All (*.*)", "*.*"}}));
  // Entry 1 is chosen because "in.txt" matches the first pattern, "*.txt".
  EXPECT_EQ(call.filterIndex, 1u);
  // With an owner the flags include OFN_SHOWHELP. The cancel test passes no owner and expects the
  // same open flags without it.
  EXPECT_EQ(call.flags, platform::OFN_HIDEREADONLY | platform::OFN_SHOWHELP | platform::OFN_PATHMUSTEXIST |
                            platform::OFN_FILEMUSTEXIST);
  EXPECT_EQ(call.defaultExt, "lll");
  // 88 is what both editions expect for NT 5.x in TheRecordSizeFollowsTheVersion.
  EXPECT_EQ(call.structSize, 88u);
}

// With nothing scripted the dialog counts as cancelled, and both the open and the save variant
// give an empty text.
TEST_F(OpenFileDlgTest, CancelGivesAnEmptyText) {
  EXPECT_EQ(OpenFileDlg(nullptr, false, kTextAndAllFilter, "", false), "");  // nothing scripted: cancelled
  EXPECT_EQ(OpenFileDlg(nullptr, true, kTextAndAllFilter, PathText("a.txt"), false), "");
  ASSERT_EQ(ui_.calls().size(), 2u);
  EXPECT_EQ(ui_.CallAt<FileDialogCall>(0).flags,
            platform::OFN_HIDEREADONLY | platform::OFN_PATHMUSTEXIST | platform::OFN_FILEMUSTEXIST);
  EXPECT_TRUE(ui_.CallAt<FileDialogCall>(1).save);
  // The save dialog drops both must-exist flags and keeps only OFN_HIDEREADONLY.
  EXPECT_EQ(ui_.CallAt<FileDialogCall>(1).flags, platform::OFN_HIDEREADONLY);
}

// A multiple selection comes back as the folder, then each file name, all joined by '|'. A single
// pick in this mode still has that form, folder then "|one.txt".
TEST_F(OpenFileDlgTest, SeveralFilesComeAsTheMultipleSelectionText) {
  ui_.AnswerFiles({PathText("a.txt"), PathText("b.txt")});
  const std::string selection = OpenFileDlg(nullptr, false, kTextAndAllFilter, "", true);
  EXPECT_EQ(selection, dir_.path().string() + "|a.txt|b.txt");
  EXPECT_EQ(OnlyCall().flags & (platform::OFN_EXPLORER | platform::OFN_ALLOWMULTISELECT),
            platform::OFN_EXPLORER | platform::OFN_ALLOWMULTISELECT);

  ui_.AnswerFiles({PathText("one.txt")});
  EXPECT_EQ(OpenFileDlg(nullptr, false, kTextAndAllFilter, "", true), dir_.path().string() + "|one.txt");

  // A selection that does not fit the dialog's buffer fails it.
  ui_.AnswerFiles({PathText(std::string(600, 'a')), PathText(std::string(600, 'b'))});
  // The overflow gives the same empty text as a cancel.
  EXPECT_EQ(OpenFileDlg(nullptr, false, kTextAndAllFilter, "", true), "");
}

// The Big5 folder ends in a 5C trail byte. That byte must stay part of the folder rather than
// being cut off as the separator before the file names.
TEST_F(OpenFileDlgTest, SeveralFilesInAFolderWithABackslashTrailByte) {
  testsupport::CodePageScope big5(platform::kCodePageBig5);
  const std::string folder = PathText(platform::CodePageText(platform::kCodePageBig5, "許"));  // B3 5C
  ui_.AnswerFiles({folder + "\\a.txt", folder + "\\b.txt"});
  EXPECT_EQ(OpenFileDlg(nullptr, false, kTextAndAllFilter, "", true), folder + "|a.txt|b.txt");
  ui_.AnswerFiles({folder + "\\a.txt"});
  EXPECT_EQ(OpenFileDlg(nullptr, false, kTextAndAllFilter, "", true), folder + "|a.txt");
}

// Under Big5 the 7C trail byte in the description is part of the character, so the filter still
// splits into exactly two pairs.
TEST_F(OpenFileDlgTest, TheFilterKeepsDescriptionsWithABarTrailByte) {
  testsupport::CodePageScope big5(platform::kCodePageBig5);
  const std::string four = platform::CodePageText(platform::kCodePageBig5, "四");  // A5 7C
  OpenFileDlg(nullptr, false, four + " (*.txt)|*.txt|All (*.*)|*.*", "", false);
  EXPECT_EQ(OnlyCall().filters, (std::vector<std::pair<std::string, std::string>>{
                                    {four + " (*.txt)", "*.txt"}, {"All (*.*)", "*.*"}}));
}

// For open, an existing file goes into the name field and an existing folder becomes the starting
// folder. A missing file in an existing folder starts in that folder with a trailing backslash.
// For save, a missing file is still offered as the name. An empty path starts in the working
// folder. A bare missing name, a path inside a missing folder, or an over-long path gives neither
// a name nor a folder.
TEST_F(OpenFileDlgTest, TheStartingPointFollowsTheInitialPath) {
  Put("in.txt");
  fs::create_directory(dir_.path() / "sub");
  // The file name alone is kFileDialogBuffer characters plus ".txt", so the whole path cannot fit
  // the dialog's name buffer.
  const std::string longPath = PathText(std::string(dialogs::kFileDialogBuffer, 'x') + ".txt");
  struct Case {
    bool save;
    std::string initialPath;
    std::string name;
    std::string folder;
  };
  const Case cases[] = {
      {false, "", "", GetCurrentDir()},
      {true, "", "", GetCurrentDir()},
      {false, PathText("in.txt"), PathText("in.txt"), ""},
      {false, PathText("sub"), "", PathText("sub")},
      {false, PathText("missing.txt"), "", dir_.path().string() + "\\"},
      {false, "missing.txt", "", ""},
      {true, PathText("sub"), "", PathText("sub")},
      {true, PathText("new.txt"), PathText("new.txt"), ""},
      {true, PathText("in.txt"), PathText("in.txt"), ""},
      {true, PathText("gone\\"), "", ""},
      {true, longPath, "", ""},  // too long for the name field
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenFileDlg(nullptr, c.save, kTextAndAllFilter, c.initialPath, false), "");
    // No answer is scripted, so each call returns empty, and CallAt(-1) reads the request this
    // iteration just made.
    const FileDialogCall call = ui_.CallAt<FileDialogCall>(-1);
    EXPECT_EQ(call.name, c.name) << c.save << " " << c.initialPath;
    EXPECT_EQ(call.folder, c.folder) << c.save << " " << c.initialPath;
  }
}

// The save dialog starts on the entry matching the initial path: "out.csv" gives entry 2, and the
// unmatched "out.doc" falls back to entry 1.
TEST_F(OpenFileDlgTest, TheStartEntryMatchesTheInitialPath) {
  const char filter[] = "Text (*.txt)|*.txt|CSV (*.csv)|*.csv";
  OpenFileDlg(nullptr, true, filter, PathText("out.csv"), false);
  OpenFileDlg(nullptr, true, filter, PathText("out.doc"), false);
  ASSERT_EQ(ui_.calls().size(), 2u);
  EXPECT_EQ(ui_.CallAt<FileDialogCall>(0).filterIndex, 2u);
  EXPECT_EQ(ui_.CallAt<FileDialogCall>(1).filterIndex, 1u);
}

TEST_F(OpenFileDlgTest, TheRecordSizeFollowsTheVersion) {
  struct Case {
    platform::WinVersion version;
    platform::DWORD v1;
    platform::DWORD base;
  };
  const Case cases[] = {
      {{platform::VER_PLATFORM_WIN32_NT, 5, 0, 0}, 88, 88},
      {{platform::VER_PLATFORM_WIN32_NT, 5, 2, 0}, 88, 88},
      {{platform::VER_PLATFORM_WIN32_NT, 4, 0, 0}, 76, 76},
      {{platform::VER_PLATFORM_WIN32_NT, 6, 1, 0}, 76, 88},
      {{platform::VER_PLATFORM_WIN32_WINDOWS, 4, 90, 0}, 76, 76},
  };
  for (const Case& c : cases) {
    platform::SetWinVersion(c.version);
    OpenFileDlg(nullptr, false, kTextAndAllFilter, "", false);
#if QV_EDITION_V1
    EXPECT_EQ(ui_.CallAt<FileDialogCall>(-1).structSize, c.v1) << c.version.major << "." << c.version.minor;
#else
    EXPECT_EQ(ui_.CallAt<FileDialogCall>(-1).structSize, c.base) << c.version.major << "." << c.version.minor;
#endif
  }
}

// After a save, the typed name's extension becomes that of the selected entry. Selecting 2 picks
// CSV, so "a.txt" becomes "a.csv". "*.*" and an empty filter leave the name alone. None of these
// files exist, so no question is expected.
TEST_F(OpenFileDlgTest, SaveNamesTakeTheSelectedEntrysExtension) {
  struct Case {
    std::string filter;
    std::string typed;
    platform::DWORD selected;  // 0: the entry at start
    std::string saved;
  };
  const Case cases[] = {
      {"Text (*.txt)|*.txt", "a.doc", 0, "a.txt"},
      {"Text (*.txt)|*.txt", "my.report.doc", 0, "my.report.txt"},
      {"Text (*.txt)|*.txt", "noext", 0, "noext"},
      {"All (*.*)|*.*", "a.txt", 0, "a.txt"},
      {"Text (*.txt)|*.txt|CSV (*.csv)|*.csv", "a.txt", 2, "a.csv"},
      {"", "a.doc", 0, "a.doc"},
  };
  for (const Case& c : cases) {
    ui_.AnswerFiles({PathText(c.typed)}, c.selected);
    EXPECT_EQ(OpenFileDlg(nullptr, true, c.filter, "", false), PathText(c.saved))
        << c.filter << " " << c.typed;
  }
  for (const platform::UiRequest& call : ui_.calls()) {
    EXPECT_TRUE(std::holds_alternative<FileDialogCall>(call));  // no question asked
  }
}

// The typed "a.doc" becomes "a.txt", which exists, so the question is asked. IDOK returns the
// replaced path and IDCANCEL returns an empty text.
TEST_F(OpenFileDlgTest, ReplacingAFileIsAskedFirst) {
  Put("a.txt");
  ui_.AnswerFiles({PathText("a.doc")});
  ui_.AnswerButton(platform::IDOK);
  EXPECT_EQ(OpenFileDlg(kOwner, true, "Text (*.txt)|*.txt", "", false), PathText("a.txt"));
  ui_.AnswerFiles({PathText("a.txt")});
  ui_.AnswerButton(platform::IDCANCEL);
  EXPECT_EQ(OpenFileDlg(kOwner, true, "Text (*.txt)|*.txt", "", false), "");  // refused
  // The headless answer to the question is Cancel.
  ui_.AnswerFiles({PathText("a.txt")});
  EXPECT_EQ(OpenFileDlg(kOwner, true, "Text (*.txt)|*.txt", "", false), "");

  // Each of the three saves records a file dialog and then a question, which gives six requests
  // and puts the first question at index 1.
  ASSERT_EQ(ui_.calls().size(), 6u);
  const MessageBoxCall question = ui_.CallAt<MessageBoxCall>(1);
  EXPECT_EQ(question.owner, kOwner);
  EXPECT_EQ(question.caption, "");
  EXPECT_EQ(question.style, 0x11u);  // OK/Cancel with the error icon
  // 文件存在，是否要覆盖？ in GBK
  EXPECT_EQ(question.text,
            PathText("a.txt") +
                "\xCE\xC4\xBC\xFE\xB4\xE6\xD4\xDA\xA3\xAC\xCA\xC7\xB7\xF1\xD2\xAA\xB8\xB2\xB8\xC7\xA3\xBF");
}

// A file in a folder of Chinese characters and a space, chosen as the code page's text, is
// found under its UTF-8 name: replacing it is asked first, and a save dialog given that folder
// starts in it.
TEST_F(OpenFileDlgTest, ReplacingAFileInAFolderBeyondAsciiIsAskedFirst) {
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope scope(codePage);
    const std::string folder = codePage == platform::kCodePageGbk ? "导出 目录" : "匯出 目錄";
    fs::create_directory(dir_.path() / folder);
    Put(folder + "/a.txt");
    const std::string folderText = PathText(platform::CodePageText(codePage, folder));
    // Requests from the earlier code page stay recorded, so this count offsets the indexes to this
    // iteration's file dialog and question.
    const int before = static_cast<int>(ui_.calls().size());
    ui_.AnswerFiles({folderText + "\\a.doc"});
    ui_.AnswerButton(platform::IDCANCEL);
    // "a.doc" becomes "a.txt", which exists inside the folder under its UTF-8 name, so the
    // question is asked and then cancelled.
    EXPECT_EQ(OpenFileDlg(kOwner, true, "Text (*.txt)|*.txt", folderText, false), "") << folder;
    ASSERT_EQ(ui_.calls().size(), static_cast<size_t>(before + 2));
    EXPECT_EQ(ui_.CallAt<FileDialogCall>(before).folder, folderText);  // a folder: the starting point
    EXPECT_EQ(ui_.CallAt<MessageBoxCall>(before + 1).text.find(folderText + "\\a.txt"), 0u);
  }
}

// QV_EDITION_V1 words the question by code page: Big5 text under Big5, or a short English text
// under the US code page. The other edition always uses one English sentence that starts with a
// space.
TEST_F(OpenFileDlgTest, TheOverwriteQuestionSpeaksTheSystemsLanguage) {
  Put("a.txt");
  struct Case {
    unsigned codePage;
    std::string v1;
    std::string base;
  };
  const Case cases[] = {
      // 文件已經存在﹐是否要覆蓋﹖ in Big5
      {platform::kCodePageBig5,
       "\xA4\xE5\xA5\xF3\xA4\x77\xB8\x67\xA6\x73\xA6\x62\xA1\x4D\xAC\x4F\xA7\x5F\xAD\x6E\xC2\xD0\xBB\x5C\xA1"
       "\x53",
       " exists, do you want to replace it?"},
      {platform::kCodePageUs, "exists, replace it or not?", " exists, do you want to replace it?"},
  };
  for (const Case& c : cases) {
    testsupport::CodePageScope codePage(c.codePage);
    ui_.AnswerFiles({PathText("a.txt")});
    EXPECT_EQ(OpenFileDlg(nullptr, true, "Text (*.txt)|*.txt", "", false), "");
#if QV_EDITION_V1
    EXPECT_EQ(ui_.CallAt<MessageBoxCall>(-1).text, PathText("a.txt") + c.v1);
#else
    EXPECT_EQ(ui_.CallAt<MessageBoxCall>(-1).text, PathText("a.txt") + c.base);
#endif
  }
}

// Even when asked for several files, the save dialog leaves out OFN_ALLOWMULTISELECT and returns
// one name, so the existing "a.txt" still leads to the question.
TEST_F(OpenFileDlgTest, ASaveDialogNeverChoosesSeveralFiles) {
  Put("a.txt");
  ui_.AnswerFiles({PathText("a.txt")});
  ui_.AnswerButton(platform::IDCANCEL);
  // Asked for a multiple selection, the save dialog still asks before replacing.
  EXPECT_EQ(OpenFileDlg(nullptr, true, kTextAndAllFilter, "", true), "");
  ASSERT_EQ(ui_.calls().size(), 2u);
  EXPECT_EQ(ui_.CallAt<FileDialogCall>(0).flags & platform::OFN_ALLOWMULTISELECT, 0u);
  EXPECT_TRUE(std::holds_alternative<MessageBoxCall>(ui_.calls()[1]));
}

}  // namespace
