// The folder browser, driven through scripted answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/support/codepagescope.h"
#include "tests/support/readfile.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/tempdir.h"
#include "util/dialogs.h"
#include "util/fileutil.h"

namespace {

TEST(GetDirectoryTest, ThePickedFolderEndsWithASeparator) {
  testsupport::ScriptedUi ui;
  const auto owner = reinterpret_cast<platform::HWND>(uintptr_t{0x7000});
  std::string folder = "C:\\Start";
  ui.AnswerFolder("C:\\Data");
  EXPECT_TRUE(GetDirectory(owner, folder, "Save into"));
  EXPECT_EQ(folder, "C:\\Data\\");
  ui.AnswerFolder("/home/li/");
  EXPECT_TRUE(GetDirectory(owner, folder, "Save into"));
  EXPECT_EQ(folder, "/home/li/");

  ASSERT_EQ(ui.calls().size(), 2u);
  const auto first = ui.CallAt<platform::FolderCall>(0);
  EXPECT_EQ(first.owner, owner);
  EXPECT_EQ(first.title, "Save into");
  EXPECT_EQ(first.flags, platform::BIF_RETURNONLYFSDIRS);
  EXPECT_EQ(first.folder, "C:\\Start");  // opened at the folder passed in
  EXPECT_EQ(ui.CallAt<platform::FolderCall>(1).folder, "C:\\Data\\");
}

TEST(GetDirectoryTest, CancelLeavesTheFolder) {
  testsupport::ScriptedUi ui;
  std::string folder = "C:\\Start";
  EXPECT_FALSE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, "C:\\Start");
  // A path the shell cannot give (too long for its buffer) is no pick either.
  ui.AnswerFolder("/" + std::string(platform::MAX_PATH, 'a'));
  EXPECT_FALSE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, "C:\\Start");
}

TEST(GetDirectoryTest, AFolderEndingInABackslashTrailByteGetsItsSeparator) {
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  testsupport::ScriptedUi ui;
  const std::string picked = "C:\\" + platform::CodePageText(platform::kCodePageBig5, "許功");  // ... A5 5C
  std::string folder;
  ui.AnswerFolder(picked);
  EXPECT_TRUE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, picked + "\\");
}

// The folder browser gives a folder of Chinese characters and a space as a text of the code
// page, as the window backend's dialog does; the file functions then write into that folder
// under its UTF-8 name.
TEST(GetDirectoryTest, AFolderBeyondAsciiTakesTheFilesWrittenInto) {
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope scope(codePage);
    testsupport::TempDir dir;
    const std::string name = codePage == platform::kCodePageGbk ? "导出 目录" : "匯出 目錄";
    std::filesystem::create_directory(dir.path() / name);
    testsupport::ScriptedUi ui;
    const std::string picked = dir.path().string() + "\\" + platform::CodePageText(codePage, name);
    ui.AnswerFolder(picked);
    std::string folder = dir.path().string();
    ASSERT_TRUE(GetDirectory(nullptr, folder, ""));
    EXPECT_EQ(folder, picked + "\\");
    EXPECT_TRUE(WriteTextFile(folder + "list.txt", "rows"));
    EXPECT_EQ(testsupport::ReadFile(dir.path() / name / "list.txt"), "rows");
  }
}

TEST(SetSelProcTest, SelectsTheFolderOnlyWhenTheBrowserStarts) {
  EXPECT_EQ(SetSelProc(nullptr, platform::BFFM_INITIALIZED, 0, 0), 0);
  EXPECT_EQ(SetSelProc(nullptr, 2, 0, 0), 0);
}

}  // namespace
