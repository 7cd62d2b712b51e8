// The folder browser, driven through scripted answers.
#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/ui.h"
#include "tests/support/codepagescope.h"
#include "tests/support/scripted_ui.h"
#include "util/dialogs.h"

namespace {

using platform::UiRequest;

TEST(GetDirectoryTest, ThePickedFolderEndsWithASeparator) {
  testsupport::ScriptedUi ui;
  const auto owner = reinterpret_cast<platform::HWND>(uintptr_t{0x7000});
  std::string folder = "C:\\Start";
  ui.AnswerFiles({"C:\\Data"});
  EXPECT_TRUE(GetDirectory(owner, folder, "Save into"));
  EXPECT_EQ(folder, "C:\\Data\\");
  ui.AnswerFiles({"/home/li/"});
  EXPECT_TRUE(GetDirectory(owner, folder, "Save into"));
  EXPECT_EQ(folder, "/home/li/");

  const std::vector<UiRequest> calls = ui.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, platform::UiKind::kBrowseFolder);
  EXPECT_EQ(calls[0].owner, owner);
  EXPECT_EQ(calls[0].caption, "Save into");
  EXPECT_EQ(calls[0].flags, platform::BIF_RETURNONLYFSDIRS);
  EXPECT_EQ(calls[0].folder, "C:\\Start");  // opened at the folder passed in
  EXPECT_EQ(calls[1].folder, "C:\\Data\\");
}

TEST(GetDirectoryTest, CancelLeavesTheFolder) {
  testsupport::ScriptedUi ui;
  std::string folder = "C:\\Start";
  EXPECT_FALSE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, "C:\\Start");
  // A path the shell cannot give (too long for its buffer) is no pick either.
  ui.AnswerFiles({"/" + std::string(platform::MAX_PATH, 'a')});
  EXPECT_FALSE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, "C:\\Start");
}

TEST(GetDirectoryTest, AFolderEndingInABackslashTrailByteGetsItsSeparator) {
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  testsupport::ScriptedUi ui;
  const std::string picked = "C:\\" + platform::CodePageText(platform::kCodePageBig5, "許功");  // ... A5 5C
  std::string folder;
  ui.AnswerFiles({picked});
  EXPECT_TRUE(GetDirectory(nullptr, folder, ""));
  EXPECT_EQ(folder, picked + "\\");
}

TEST(SetSelProcTest, SelectsTheFolderOnlyWhenTheBrowserStarts) {
  EXPECT_EQ(SetSelProc(nullptr, platform::BFFM_INITIALIZED, 0, 0), 0);
  EXPECT_EQ(SetSelProc(nullptr, 2, 0, 0), 0);
}

}  // namespace
