// The file helpers that both editions hold.
#include "util/fileutil.h"
#include "tests/support/readfile.h"
#include "tests/support/writefile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/codepage.h"
#include "tests/support/codepagescope.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadFile;
using testsupport::WriteFile;

class FileUtilTest : public ::testing::Test {
 protected:
  // The path text of a name in the temporary folder, in the library's backslash form.
  std::string PathText(const std::string& name) const { return dir_.path().string() + "\\" + name; }

  testsupport::TempDir dir_;
};

TEST_F(FileUtilTest, ReadFromFileReadsEveryByteOrLeavesTheTextUntouched) {
  const std::string bytes("a\r\nb\0c\xD6\xD0", 8);
  WriteFile(dir_.path() / "data.bin", bytes);
  WriteFile(dir_.path() / "empty", "");

  std::string text = "old";
  EXPECT_TRUE(ReadFromFile(PathText("data.bin"), text, "rb"));
  EXPECT_EQ(text, bytes);
  // A text mode reads the same bytes here.
  text = "old";
  EXPECT_TRUE(ReadFromFile(PathText("data.bin"), text, "r"));
  EXPECT_EQ(text, bytes);
  EXPECT_TRUE(ReadFromFile(PathText("empty"), text, "rb"));
  EXPECT_EQ(text, "");

  text = "old";
  EXPECT_FALSE(ReadFromFile(PathText("missing"), text, "rb"));
  EXPECT_FALSE(ReadFromFile(dir_.path().string(), text, "rb"));  // a folder
  EXPECT_EQ(text, "old");
}

TEST_F(FileUtilTest, ReadFromFileRefusesAModeThatWouldChangeTheFile) {
  WriteFile(dir_.path() / "keep.txt", "keep");
  std::string text = "old";
  for (const char* mode : {"wb", "w", "a", "w+b", ""}) {
    EXPECT_FALSE(ReadFromFile(PathText("keep.txt"), text, mode)) << mode;
  }
  EXPECT_EQ(text, "old");
  EXPECT_EQ(ReadFile(dir_.path() / "keep.txt"), "keep");
}

TEST_F(FileUtilTest, WriteTextFileStoresTheEditionsLineBreaks) {
  struct Case {
    std::string text;
    std::string stored;
  };
#if QV_EDITION_V1
  // Written in text mode: CR LF and a lone LF are stored as CR LF, a lone CR stays.
  const Case cases[] = {
      {"a\r\nb\nc\rd", "a\r\nb\r\nc\rd"},
      {"", ""},
      {"\n\n", "\r\n\r\n"},
      {"\r\r\n", "\r\r\n"},
      {"x\n", "x\r\n"},
  };
#else
  const Case cases[] = {
      {"a\r\nb\nc\rd", "a\r\nb\nc\rd"}, {"", ""}, {std::string("\0\n", 2), std::string("\0\n", 2)}};
#endif
  for (const Case& c : cases) {
    WriteFile(dir_.path() / "out.txt", "older and longer contents");
    EXPECT_TRUE(WriteTextFile(PathText("out.txt"), c.text));
    EXPECT_EQ(ReadFile(dir_.path() / "out.txt"), c.stored);
  }
  // The write went through a temporary file that is gone now.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(FileUtilTest, WriteTextFileReportsAFailedWriteAndKeepsWhatWasThere) {
  EXPECT_FALSE(WriteTextFile(PathText("missing\\out.txt"), "text"));
  EXPECT_FALSE(fs::exists(dir_.path() / "missing"));
  fs::create_directory(dir_.path() / "folder");
  EXPECT_FALSE(WriteTextFile(PathText("folder"), "text"));
  EXPECT_TRUE(fs::is_directory(dir_.path() / "folder"));

  // A disk that fills half-way through the write.
  WriteFile(dir_.path() / "old.txt", "old contents");
  {
    testsupport::FileSizeLimit limit(1000);
    EXPECT_FALSE(WriteTextFile(PathText("old.txt"), std::string(5000, 'x')));
  }
  EXPECT_EQ(ReadFile(dir_.path() / "old.txt"), "old contents");
}

TEST_F(FileUtilTest, IsFileExistSeesFilesAndFolders) {
  WriteFile(dir_.path() / "a.txt", "a");
  EXPECT_TRUE(IsFileExist(PathText("a.txt")));
  EXPECT_TRUE(IsFileExist(PathText("A.TXT")));  // names resolve as on the system, in any case
  EXPECT_TRUE(IsFileExist(dir_.path().string()));
  EXPECT_FALSE(IsFileExist(PathText("b.txt")));
  EXPECT_FALSE(IsFileExist(PathText("a.txt") + std::string("\0b", 2)));  // never cut at the NUL
  fs::create_symlink(dir_.path() / "b.txt", dir_.path() / "dangling");
  EXPECT_TRUE(IsFileExist(PathText("dangling")));  // the link itself exists
  EXPECT_FALSE(IsFileExist(""));
}

TEST_F(FileUtilTest, GetCurrentDirIsTheWorkingFolder) {
  const fs::path saved = fs::current_path();
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  const std::string folder = GetCurrentDir();
  ASSERT_EQ(chdir(saved.c_str()), 0);
  EXPECT_EQ(fs::canonical(folder), fs::canonical(dir_.path()));
  EXPECT_NE(folder.back(), '/');
}

TEST(FileExtensionTest, LooksOnlyInTheFileName) {
  struct Case {
    const char* path;
    const char* extension;
  };
#if QV_EDITION_V1
  const Case cases[] = {
      {"C:\\Data\\Report.XLS", "xls"},
      {"report.final.Xls", "xls"},
      {"README", ""},
      {"C:\\my.dir\\file", ""},
      {"/tmp/my.dir/file", ""},
      {"name.", ""},
      {"", ""},
  };
#else
  const Case cases[] = {
      {"C:\\Data\\Report.xls", "XLS"},
      {"report.final.xls", "XLS"},
      {"README", ""},
      {"C:\\my.dir\\file", ""},
      {"/tmp/my.dir/file", ""},
      {"name.", ""},
      {"", ""},
  };
#endif
  for (const Case& c : cases) EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
}

// The texts of a folder of Chinese characters and a space, under each double-byte code page:
// files are created, replaced, read and found there under their UTF-8 names, and the working
// folder comes back as the code page's text.
TEST_F(FileUtilTest, FoldersAndFilesBeyondAscii) {
  struct Case {
    unsigned codePage;
    std::string folder;
    std::string file;
  };
  for (const Case& c : {Case{platform::kCodePageGbk, "导出 目录", "报表.txt"},
                        Case{platform::kCodePageBig5, "匯出 目錄", "報表.txt"}}) {
    testsupport::CodePageScope codePage(c.codePage);
    const auto text = [&](const std::string& utf8) { return platform::CodePageText(c.codePage, utf8); };
    fs::create_directory(dir_.path() / c.folder);
    const std::string file = PathText(text(c.folder) + "\\" + text(c.file));
    EXPECT_FALSE(IsFileExist(file));
    EXPECT_TRUE(WriteTextFile(file, "old"));
    EXPECT_TRUE(WriteTextFile(file, "new"));  // replaced through a temporary file renamed over it
    EXPECT_EQ(ReadFile(dir_.path() / c.folder / c.file), "new");
    std::string read;
    EXPECT_TRUE(ReadFromFile(file, read, "rb"));
    EXPECT_EQ(read, "new");
    EXPECT_TRUE(IsFileExist(file));
    EXPECT_TRUE(IsFileExist(PathText(text(c.folder))));

    const fs::path saved = fs::current_path();
    ASSERT_EQ(chdir((dir_.path() / c.folder).c_str()), 0);
    const std::string folder = GetCurrentDir();
    ASSERT_EQ(chdir(saved.c_str()), 0);
    EXPECT_EQ(folder, dir_.path().string() + "/" + text(c.folder));
  }
}

// Big5 許 (B3 5C) and 功 (A5 5C), GBK 淺 (9C 5C): their trail byte is a backslash.
TEST_F(FileUtilTest, NamesWithABackslashTrailByteSurvive) {
  struct Case {
    unsigned codePage;
    std::string name;
    std::string native;  // the file system's name, UTF-8
  };
  const Case cases[] = {
      {platform::kCodePageBig5, platform::CodePageText(platform::kCodePageBig5, "許功"), "許功"},
      {platform::kCodePageGbk, platform::GbkText("淺"), "淺"},
  };
  for (const Case& c : cases) {
    testsupport::CodePageScope codePage(c.codePage);
    ASSERT_EQ(c.name.back(), '\\');
    const std::string file = c.name + "\\" + c.name + ".Txt";  // a folder and a file of that name
    fs::create_directory(dir_.path() / c.native);
    EXPECT_TRUE(WriteTextFile(PathText(file), "x"));
    EXPECT_EQ(ReadFile(dir_.path() / c.native / (c.native + ".Txt")), "x");
    std::string text;
    EXPECT_TRUE(ReadFromFile(PathText(file), text, "rb"));
    EXPECT_EQ(text, "x");
    EXPECT_TRUE(IsFileExist(PathText(file)));
    EXPECT_TRUE(IsFileExist(PathText(c.name + "\\")));
#if QV_EDITION_V1
    EXPECT_EQ(GetFileExtension(PathText(file)), "txt");
#else
    EXPECT_EQ(GetFileExtension(PathText(file)), "TXT");
#endif
    // Cut at the trail byte, the extension of "a." + name would come out empty.
    EXPECT_EQ(GetFileExtension("C:\\Data\\a." + c.name), c.name);
  }
}

}  // namespace
