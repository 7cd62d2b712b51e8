// The folder browser, driven through scripted answers.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/support/codepagescope.h"
#include "tests/support/scripted_ui.h"
#include "util/dialogs.h"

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

TEST(SetSelProcTest, SelectsTheFolderOnlyWhenTheBrowserStarts) {
  EXPECT_EQ(SetSelProc(nullptr, platform::BFFM_INITIALIZED, 0, 0), 0);
  EXPECT_EQ(SetSelProc(nullptr, 2, 0, 0), 0);
}

}  // namespace
