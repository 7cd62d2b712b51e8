// The file helpers that only QVBaseV1 holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/support/envscope.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/readfile.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"
#include "util/fileutil.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::WriteFile;

// Counts only the direct entries of folder, hidden ones included, without going into subfolders,
// so a result of 0 means the folder is empty but still there.
size_t EntryCount(const fs::path& folder) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class DeleteDirTest : public ::testing::Test {
 protected:
  DeleteDirTest() : root_(dir_.path() / "root") {
    // root/a.txt, root/.hidden, root/sub/b.txt, root/sub/deeper/c.txt
    fs::create_directories(root_ / "sub" / "deeper");
    WriteFile(root_ / "a.txt", "a");
    WriteFile(root_ / ".hidden", "h");
    WriteFile(root_ / "sub" / "b.txt", "b");
    WriteFile(root_ / "sub" / "deeper" / "c.txt", "c");
  }
  // The folder in the library's form, closed by a backslash.
  std::string RootText() const { return root_.string() + "\\"; }

  // Declared before root_ so it is constructed first, because root_ is built from its path in the
  // constructor's initializer list.
  testsupport::TempDir dir_;
  fs::path root_;
};

// With false, DeleteDir removes every entry at every depth but keeps the folder. The file written
// afterwards shows the kept folder is still usable. With true, the folder goes as well.
TEST_F(DeleteDirTest, EmptiesTheTreeAndRemovesTheFolderWhenAsked) {
  EXPECT_TRUE(DeleteDir(RootText(), false));
  EXPECT_TRUE(fs::is_directory(root_));
  EXPECT_EQ(EntryCount(root_), 0u);

  WriteFile(root_ / "again.txt", "x");
  EXPECT_TRUE(DeleteDir(RootText(), true));
  EXPECT_FALSE(fs::exists(root_));
}

// The parent temporary folder surviving shows that a path without the closing backslash is still
// taken as the folder itself, not as a name inside its parent.
TEST_F(DeleteDirTest, TakesTheFolderWithoutItsClosingSeparatorToo) {
  EXPECT_TRUE(DeleteDir(root_.string(), true));
  EXPECT_FALSE(fs::exists(root_));
  EXPECT_TRUE(fs::exists(dir_.path()));
}

// Mode 0500 leaves deeper readable but not writable, and mode 0 takes every right from sub, so
// DeleteDir has to open these up before it can list sub and remove what is in it.
TEST_F(DeleteDirTest, OpensUpFoldersTheOwnerMayNotChange) {
  chmod((root_ / "sub" / "deeper").c_str(), 0500);
  chmod((root_ / "sub").c_str(), 0);
  EXPECT_TRUE(DeleteDir(RootText(), true));
  EXPECT_FALSE(fs::exists(root_));
}

// Three links point out of the tree, one of them two levels down. A count of exactly 1 in outside,
// holding unchanged content, shows that no link was followed into it.
TEST_F(DeleteDirTest, RemovesLinksWithoutFollowingThem) {
  const fs::path outside = dir_.path() / "outside";
  fs::create_directory(outside);
  WriteFile(outside / "keep.txt", "keep");
  fs::create_directory_symlink(outside, root_ / "folder-link");
  fs::create_symlink(outside / "keep.txt", root_ / "file-link");
  fs::create_directory_symlink(outside, root_ / "sub" / "deeper" / "link");

  EXPECT_TRUE(DeleteDir(RootText(), true));
  EXPECT_FALSE(fs::exists(root_));
  EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
  EXPECT_EQ(EntryCount(outside), 1u);
}

TEST_F(DeleteDirTest, AFolderThatCannotBeListedAnswersFalse) {
  // Both a folder that does not exist and a path that names a regular file give false, and the
  // file is not touched.
  EXPECT_FALSE(DeleteDir(dir_.path().string() + "\\missing\\", true));
  EXPECT_FALSE(DeleteDir(root_.string() + "\\a.txt", true));  // a file
  EXPECT_TRUE(fs::exists(root_ / "a.txt"));
}

TEST_F(DeleteDirTest, AnEmptyPathDeletesNothing) {
  // It would otherwise name the working folder.
  const fs::path saved = fs::current_path();
  // Making root_ the working folder means any deletion of the working folder would show up in the
  // checks below. The working folder is restored before the EXPECTs so that later tests run from
  // where they started.
  ASSERT_EQ(chdir(root_.c_str()), 0);
  const bool deleted = DeleteDir("", true);
  ASSERT_EQ(chdir(saved.c_str()), 0);
  EXPECT_FALSE(deleted);
  EXPECT_TRUE(fs::exists(root_ / "a.txt"));
  EXPECT_TRUE(fs::exists(root_ / "sub" / "deeper" / "c.txt"));
}

TEST_F(DeleteDirTest, FolderNamesWithABackslashTrailByte) {
  // Under Big5 the second byte of this character is 0x5C, the backslash. The name is handed to
  // DeleteDir as Big5 text while the folders are created under their UTF-8 names, so the test
  // needs both the conversion and a split that does not cut the character apart.
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  const std::string name = platform::CodePageText(platform::kCodePageBig5, "功");  // A5 5C
  fs::create_directories(root_ / "功" / "功");
  WriteFile(root_ / "功" / "功" / "功.txt", "x");
  EXPECT_TRUE(DeleteDir(RootText() + name + "\\", true));
  EXPECT_FALSE(fs::exists(root_ / "功"));
  EXPECT_TRUE(fs::exists(root_ / "a.txt"));
}

TEST(WriteBinaryFileTest, WritesTheBytesAndReportsFailure) {
  testsupport::TempDir dir;
  // The length-taking constructor keeps the NUL. CR, LF, NUL and 0xFF coming back unchanged shows
  // that no newline translation happens and writing does not stop at a NUL.
  const std::string bytes("a\r\nb\n\0\xFF", 7);
  EXPECT_TRUE(WriteBinaryFile(dir.File("out.bin"), bytes));
  EXPECT_EQ(ReadFile(dir.File("out.bin")), bytes);
  // An empty string truncates the file to zero bytes rather than leaving the old content.
  EXPECT_TRUE(WriteBinaryFile(dir.File("out.bin"), ""));
  EXPECT_EQ(ReadFile(dir.File("out.bin")), "");
  EXPECT_FALSE(WriteBinaryFile(dir.File("missing") + "\\out.bin", bytes));
  {
    // The 1000-byte limit lasts only for this scope, so the 5000-byte write fails here while
    // ReadFile below runs without the limit.
    testsupport::FileSizeLimit limit(1000);
    EXPECT_FALSE(WriteBinaryFile(dir.File("out.bin"), std::string(5000, 'x')));
  }
  EXPECT_EQ(ReadFile(dir.File("out.bin")), "");  // the old file is left whole
}

TEST(GetMyDocumentDirTest, TheUsersDocumentsFolderOrNothing) {
  testsupport::TempDir dir;
  const std::string documents = dir.File("Documents");
  fs::create_directory(documents);
  {
    // EnvScope restores the variable when its scope ends. The second scope then points it at a
    // folder that was never created, which gives an empty string rather than the path.
    testsupport::EnvScope variable("XDG_DOCUMENTS_DIR", documents.c_str());
    EXPECT_EQ(GetMyDocumentDir(), documents);
  }
  testsupport::EnvScope variable("XDG_DOCUMENTS_DIR", dir.File("missing").c_str());
  EXPECT_EQ(GetMyDocumentDir(), "");
}

// The documents folder of a Chinese desktop, "文档", is the code page's text under 936; Big5
// cannot hold 档, so under 950 there is none rather than a mangled name.
TEST(GetMyDocumentDirTest, AFolderBeyondAsciiOrNothing) {
  testsupport::TempDir dir;
  // The folder is created under its UTF-8 name; GetMyDocumentDir is expected to return it in the
  // current code page's text.
  fs::create_directory(dir.path() / "文档");
  testsupport::EnvScope variable("XDG_DOCUMENTS_DIR", (dir.path() / "文档").c_str());
  {
    testsupport::CodePageScope codePage(platform::kCodePageGbk);
    EXPECT_EQ(GetMyDocumentDir(), dir.path().string() + "/" + platform::GbkText("文档"));
  }
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  EXPECT_EQ(GetMyDocumentDir(), "");
}

// A folder of Chinese characters and a space, emptied and removed by the code page's text.
TEST_F(DeleteDirTest, FolderNamesBeyondAscii) {
  // Each pass creates, deletes and checks its own folder under its code page, so the GBK folder is
  // gone before the Big5 pass starts, and a.txt must survive both.
  for (const unsigned codePage : {platform::kCodePageGbk, platform::kCodePageBig5}) {
    testsupport::CodePageScope scope(codePage);
    const std::string folder = codePage == platform::kCodePageGbk ? "旧 数据" : "舊 資料";
    fs::create_directories(root_ / folder / "子");
    WriteFile(root_ / folder / "子" / "记录.txt", "x");
    EXPECT_TRUE(DeleteDir(RootText() + platform::CodePageText(codePage, folder) + "\\", true));
    EXPECT_FALSE(fs::exists(root_ / folder));
    EXPECT_TRUE(fs::exists(root_ / "a.txt"));
  }
}

// GetSuffix gives the last extension upper-cased. GetFileName gives the last component with or
// without that extension. Either separator ends a folder, a dot in a folder name is ignored, a
// trailing separator gives three empty results, and a name that starts with a dot is all
// extension.
TEST(PathPiecesTest, SuffixAndFileName) {
  struct Case {
    std::string path;
    std::string suffix;
    std::string name;
    std::string nameWithExtension;
  };
  const std::string big5 = platform::CodePageText(platform::kCodePageBig5, "許");  // B3 5C
  const Case cases[] = {
      {"report.final.xls", "XLS", "report.final", "report.final.xls"},
      {"C:\\Data\\Report.XLS", "XLS", "Report", "Report.XLS"},
      {"C:\\Data\\a.txt", "TXT", "a", "a.txt"},
      {"README", "", "README", "README"},
      {"C:\\my.dir\\file", "", "file", "file"},
      {"/home/my.dir/a.b", "B", "a", "a.b"},
      {"C:\\Data\\", "", "", ""},
      {"C:\\Data\\.profile", "PROFILE", "", ".profile"},
      {"", "", "", ""},
      {"C:\\Data\\" + big5 + "." + big5, big5, big5, big5 + "." + big5},
  };
  // Big5 is set so that the 0x5C second byte of the Big5 character is not taken as a separator
  // when the cases are split.
  testsupport::CodePageScope codePage(platform::kCodePageBig5);
  for (const Case& c : cases) {
    EXPECT_EQ(GetSuffix(c.path), c.suffix) << c.path;
    EXPECT_EQ(GetFileName(c.path, false), c.name) << c.path;
    EXPECT_EQ(GetFileName(c.path, true), c.nameWithExtension) << c.path;
  }
}

}  // namespace
