/*
 * Tests the platform's file calls against a real temporary folder. Path texts with backslashes and
 * any letter case reach the matching files, a .dll name reaches the .so file, and POSIX modes, dot
 * names and symbolic links come back as Windows attributes. Each failure is checked through the
 * error code it leaves. Several cases switch the code page with CodePageScope: names pass through
 * the calls as texts of that code page, while the file system holds them in UTF-8. gtest builds a
 * new fixture for each case, so every case starts from the same Bin tree.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "tests/support/codepagescope.h"
#include "tests/support/envscope.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  // Bin holds a 5-byte QVCom.so, a read.txt with mode 0444, a dot-named file, a folder Sub and a
  // symbolic link to it, and the attribute, listing and removal cases rely on exactly these
  // entries.
  FilesTest() {
    fs::create_directories(dir_.path() / "Bin" / "Sub");
    std::ofstream(dir_.path() / "Bin" / "QVCom.so") << "12345";
    std::ofstream(dir_.path() / "Bin" / "read.txt") << "r";
    std::ofstream(dir_.path() / "Bin" / ".hidden") << "h";
    chmod((dir_.path() / "Bin" / "read.txt").c_str(), 0444);
    fs::create_directory_symlink(dir_.path() / "Bin" / "Sub", dir_.path() / "Bin" / "link");
  }
  // A path text as the library builds it: backslashes, any letter case.
  std::string Text(const std::string& relative) const { return dir_.path().string() + "\\" + relative; }

  testsupport::TempDir dir_;
};

TEST_F(FilesTest, AttributesAsTheSystemReportsThem) {
  struct Case {
    std::string path;
    DWORD attributes;
  };
  const Case cases[] = {
      {Text("bin"), FILE_ATTRIBUTE_DIRECTORY},
      {Text("BIN\\qvcom.dll"), FILE_ATTRIBUTE_NORMAL},
      {Text("Bin\\read.txt"), FILE_ATTRIBUTE_READONLY},
      {Text("Bin\\.hidden"), FILE_ATTRIBUTE_HIDDEN},
      {Text("Bin\\link"), FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
      {Text("Bin\\missing"), INVALID_FILE_ATTRIBUTES},
  };
  // The missing path is the last case, so the error checked after the loop is the one that path
  // left.
  for (const Case& c : cases) EXPECT_EQ(GetFileAttributes(c.path.c_str()), c.attributes) << c.path;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FilesTest, ReadOnlyFilesAreDeletedOnlyAfterClearingTheAttribute) {
  const std::string file = Text("Bin\\read.txt");
  // Mode 0444 reads as FILE_ATTRIBUTE_READONLY, and DeleteFile refuses such a file until the
  // attribute is cleared.
  EXPECT_EQ(DeleteFile(file.c_str()), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_EQ(SetFileAttributes(file.c_str(), FILE_ATTRIBUTE_NORMAL), TRUE);
  EXPECT_EQ(DeleteFile(file.c_str()), TRUE);
  EXPECT_EQ(GetFileAttributes(file.c_str()), INVALID_FILE_ATTRIBUTES);
  // The read-only attribute, once set, reads back alone, with no FILE_ATTRIBUTE_NORMAL beside it.
  ASSERT_EQ(SetFileAttributes(Text("Bin\\QVCom.so").c_str(), FILE_ATTRIBUTE_READONLY), TRUE);
  EXPECT_EQ(GetFileAttributes(Text("Bin\\QVCom.so").c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(DeleteFile(Text("Bin").c_str()), FALSE);
}

TEST_F(FilesTest, FoldersAreMadeAndRemovedOneLevelAtATime) {
  EXPECT_EQ(CreateDirectory(Text("Data").c_str(), nullptr), TRUE);
  EXPECT_EQ(CreateDirectory(Text("data").c_str(), nullptr), FALSE);  // the same folder in another case
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // CreateDirectory makes one level only, so a missing parent gives ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(CreateDirectory(Text("No\\Such").c_str(), nullptr), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // RemoveDirectory gives one error code for a folder that is not empty and another for a file.
  EXPECT_EQ(RemoveDirectory(Text("Bin").c_str()), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  EXPECT_EQ(RemoveDirectory(Text("Bin\\QVCom.so").c_str()), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
  EXPECT_EQ(RemoveDirectory(Text("Bin\\link").c_str()), TRUE);  // the link goes, its folder stays
  EXPECT_TRUE(fs::is_directory(dir_.path() / "Bin" / "Sub"));
  EXPECT_EQ(RemoveDirectory(Text("Data").c_str()), TRUE);
}

// The walk itself is tested through DeleteDir (tests/util/fileutil_test.v1.cpp); here what it
// refuses and the reasons it gives.
TEST_F(FilesTest, RemoveTreeRefusesWhatItMustNotEmpty) {
  // The NUL case is built with std::string(pointer, 5), so the NUL and the \Sub after it stay in
  // the text, and a call that read it as a C string would see only Bin.
  const struct {
    std::string path;
    DWORD error;
  } cases[] = {
      {"", ERROR_BAD_PATHNAME},  // would name the working folder
      {"\\", ERROR_ACCESS_DENIED},
      {Text("Bin\\Sub\\..\\..\\..\\..\\..\\..\\..\\..\\..\\.."), ERROR_ACCESS_DENIED},
      {Text("Missing"), ERROR_FILE_NOT_FOUND},
      {Text("Bin") + std::string("\0\\Sub", 5), ERROR_BAD_PATHNAME},  // never cut at the NUL
      {Text("Bin\\QVCom.so"), ERROR_PATH_NOT_FOUND},                  // a file
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(RemoveTree(c.path, true)) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path << ": " << GetLastErrorDetail();
  }
  // The detail left by the last case, a file, names that file, and the file is still there.
  EXPECT_NE(GetLastErrorDetail().find("QVCom.so"), std::string::npos) << GetLastErrorDetail();
  EXPECT_TRUE(fs::exists(dir_.path() / "Bin" / "QVCom.so"));

  // A trailing backslash and another letter case still name Bin, and the whole tree goes with it.
  EXPECT_TRUE(RemoveTree(Text("bin\\"), true));
  EXPECT_FALSE(fs::exists(dir_.path() / "Bin"));
}

// A tree far deeper than a recursive walk could take on a small thread stack (and than the
// descriptors a process may hold) is deleted whole.
TEST_F(FilesTest, RemoveTreeTakesAnyDepthOnASmallStack) {
  const fs::path top = dir_.path() / "Deep";
  fs::create_directory(top);
  // Each level is made and opened relative to the level above, so no long path text is ever
  // formed, and a level's descriptor is closed once its child is open, so only one is held at a
  // time.
  int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int level = 0; level < 5000 && fd >= 0; ++level) {
    ASSERT_EQ(mkdirat(fd, "d", 0700), 0);
    // Levels 0, 1000, 2000, 3000 and 4000 also get a file, five in all, so the walk has files to
    // delete as well as folders.
    if (level % 1000 == 0) close(openat(fd, "file", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    const int child = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    close(fd);
    fd = child;
  }
  // 5000 levels of "d" give a path of more than 10000 bytes below top.
  ASSERT_GE(fd, 0);
  close(fd);

  struct Job {
    std::string path;
    bool removed = false;
  } job{top.string()};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  // The lambda captures nothing, so it converts to the plain function pointer that pthread_create
  // takes, and job is read only after pthread_join has waited for the thread.
  ASSERT_EQ(pthread_create(
                &thread, &attributes,
                [](void* argument) -> void* {
                  auto* job = static_cast<Job*>(argument);
                  job->removed = RemoveTree(job->path, true);
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_TRUE(job.removed) << GetLastErrorDetail();
  EXPECT_FALSE(fs::exists(top));
}

TEST_F(FilesTest, ListsAFolderInNameOrder) {
  WIN32_FIND_DATA data;
  // The mask "*.*" in another letter case than the folder's still matches every entry, . and ..
  // included.
  HANDLE find = FindFirstFile(Text("bin\\*.*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE) << GetLastErrorDetail();
  std::vector<std::pair<std::string, DWORD>> entries;
  do {
    entries.emplace_back(data.cFileName, data.dwFileAttributes);
  } while (FindNextFile(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_EQ(FindClose(find), TRUE);
  // The order is by byte value, not by folded case: '.' sorts before 'Q', and upper-case QVCom.so
  // and Sub sort before lower-case link and read.txt.
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, DWORD>>{
                         {".", FILE_ATTRIBUTE_DIRECTORY},
                         {"..", FILE_ATTRIBUTE_DIRECTORY},
                         {".hidden", FILE_ATTRIBUTE_HIDDEN},
                         {"QVCom.so", FILE_ATTRIBUTE_NORMAL},
                         {"Sub", FILE_ATTRIBUTE_DIRECTORY},
                         {"link", FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY},
                         {"read.txt", FILE_ATTRIBUTE_READONLY},
                     }));

  // The mask's extension matches case-insensitively, and nFileSizeLow is 5, the length of "12345".
  find = FindFirstFile(Text("Bin\\*.SO").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_STREQ(data.cFileName, "QVCom.so");
  EXPECT_EQ(data.nFileSizeLow, 5u);
  EXPECT_EQ(FindNextFile(find, &data), FALSE);
  FindClose(find);

  // A mask with no match in an existing folder gives ERROR_FILE_NOT_FOUND, and a missing folder
  // gives ERROR_PATH_NOT_FOUND.
  EXPECT_EQ(FindFirstFile(Text("Bin\\?.zip").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFile(Text("Missing\\*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // find was closed above, so closing it a second time fails.
  EXPECT_EQ(FindClose(find), FALSE);
}

// A name mask walks characters: '?' stands for one whole double-byte character, and a trail
// byte that is a letter is neither case-folded nor matched on its own.
TEST_F(FilesTest, MasksMatchWholeDoubleByteCharacters) {
  testsupport::CodePageScope gbk(kCodePageGbk);
  const std::string lead = "\x81";
  const std::string name = lead + "A.txt";  // one GBK character whose trail byte is 'A', then ".txt"
  // The file is written under its UTF-8 name, and the search must give it back as the code-page
  // text held in name.
  std::ofstream(dir_.path() / "Bin" / "丄.txt") << "g";  // the file system's name of that character
  struct Case {
    std::string mask;
    bool found;
  };
  // A lower-case a after the lead byte fails because the trail byte is not case-folded, and
  // "*a.txt" and "*A.txt" fail because the trail byte is never a character of its own.
  const Case cases[] = {
      {"?.txt", true}, {lead + "A.*", true}, {lead + "a.txt", false}, {"*a.txt", false}, {"*A.txt", false},
  };
  for (const Case& c : cases) {
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(Text("Bin\\" + c.mask).c_str(), &data);
    EXPECT_EQ(find != INVALID_HANDLE_VALUE, c.found) << c.mask;
    if (find == INVALID_HANDLE_VALUE) continue;
    EXPECT_EQ(data.cFileName, name) << c.mask;
    FindClose(find);
  }
}

// The system's names come back as texts of the code page: a folder's entries, each matched by
// its text, and the entries the code page cannot hold left out; the names the library gives
// reach the file system in UTF-8.
TEST_F(FilesTest, NamesBeyondAsciiInBothDirections) {
  struct Case {
    unsigned codePage;
    std::vector<std::string> listed;  // of the files below that the code page holds, in UTF-8
    std::string made;                 // a folder made by its text
  };
  // In each row listed.front() must be the name whose code-page text sorts first, because the
  // deletion check below pairs it with expected.front(); in the 936 row the ASCII R of Résumé.txt
  // sorts below the double-byte names.
  const Case cases[] = {{936, {"Résumé.txt", "报表.txt", "報表.txt"}, "新建 文件夹"},
                        {950, {"報表.txt"}, "新資料夾"},
                        {437, {"Résumé.txt"}, "Dossier é"}};
  fs::create_directories(dir_.path() / "List");
  for (const Case& c : cases) {
    // The files are written again each round, because the round before deleted one of them.
    for (const char* name : {"报表.txt", "報表.txt", "한.txt", "Résumé.txt"})
      std::ofstream(dir_.path() / "List" / name);
    testsupport::CodePageScope acp(c.codePage);
    const auto text = [&](const std::string& utf8) { return CodePageText(c.codePage, utf8); };
    std::vector<std::string> listed;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(Text("list\\*.TXT").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE) << GetLastErrorDetail();
    do {
      listed.push_back(data.cFileName);
    } while (FindNextFile(find, &data));
    FindClose(find);
    std::vector<std::string> expected;
    // The expected texts are sorted by byte value, the order in which the listing gives them back.
    for (const std::string& name : c.listed) expected.push_back(text(name));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected) << c.codePage;

    // Each listed text names its file again; a new folder gets its UTF-8 name.
    const std::string first = Text("List\\" + expected.front());
    EXPECT_EQ(GetFileAttributes(first.c_str()), FILE_ATTRIBUTE_NORMAL) << GetLastErrorDetail();
    // A read-only round trip by the code-page text shows that the text reaches the same file on
    // every call.
    EXPECT_EQ(SetFileAttributes(first.c_str(), FILE_ATTRIBUTE_READONLY), TRUE);
    EXPECT_EQ(DeleteFile(first.c_str()), FALSE);
    EXPECT_EQ(SetFileAttributes(first.c_str(), FILE_ATTRIBUTE_NORMAL), TRUE);
    EXPECT_EQ(DeleteFile(first.c_str()), TRUE) << GetLastErrorDetail();
    EXPECT_FALSE(fs::exists(dir_.path() / "List" / c.listed.front()));
    // The folder made from its code-page text shows up on disk under its UTF-8 name.
    const std::string made = Text(text(c.made));
    ASSERT_EQ(CreateDirectory(made.c_str(), nullptr), TRUE) << GetLastErrorDetail();
    EXPECT_TRUE(fs::is_directory(dir_.path() / c.made));
    EXPECT_EQ(RemoveDirectory(made.c_str()), TRUE) << GetLastErrorDetail();
    EXPECT_FALSE(fs::exists(dir_.path() / c.made));
  }
  // A text that is no name of the code page reaches nothing.
  testsupport::CodePageScope gbk(kCodePageGbk);
  // Under GBK this single byte names nothing, and each of the three calls below refuses it with
  // ERROR_NO_UNICODE_TRANSLATION.
  const std::string unnamed = Text("\xB3");
  EXPECT_EQ(CreateDirectory(unnamed.c_str(), nullptr), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_EQ(GetFileAttributes(unnamed.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  EXPECT_FALSE(RemoveTree(unnamed, true));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

// The current folder and the documents folder are the system's names: texts of the code page,
// refused when the code page cannot hold them.
TEST(CurrentDirectoryTest, FoldersOfTheSystemAsTextsOfTheCodePage) {
  testsupport::TempDir home;
  fs::create_directories(home.path() / "文档");
  struct InFolder {
    // InFolder restores the old working folder in its destructor, and since it is declared before
    // the EnvScope objects it is destroyed after them.
    explicit InFolder(const fs::path& folder) : saved(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(saved); }
    fs::path saved;
  } inDocuments(home.path() / "文档");
  testsupport::EnvScope homeVar("HOME", home.path().c_str());
  testsupport::EnvScope documents("XDG_DOCUMENTS_DIR", (home.path() / "文档").c_str());
  struct Case {
    unsigned codePage;
    bool held;
  };
  for (const Case c : {Case{936, true}, Case{950, false}, Case{437, false}}) {
    testsupport::CodePageScope acp(c.codePage);
    std::vector<char> buffer(4096);
    char path[MAX_PATH] = "untouched";
    if (c.held) {
      // The expected path joins HOME and the folder name with '/', with the folder name as
      // code-page text.
      const std::string expected = home.path().string() + "/" + CodePageText(c.codePage, "文档");
      // With no buffer the call returns the length plus one for the NUL, and with room it returns
      // the length without the NUL.
      EXPECT_EQ(GetCurrentDirectory(0, nullptr), expected.size() + 1);
      EXPECT_EQ(GetCurrentDirectory(static_cast<DWORD>(buffer.size()), buffer.data()), expected.size());
      EXPECT_EQ(std::string(buffer.data()), expected);
      ASSERT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE), TRUE) << GetLastErrorDetail();
      EXPECT_EQ(std::string(path), expected);
      continue;
    }
    // 档 is no character of Big5, nor 文 of code page 437.
    EXPECT_EQ(GetCurrentDirectory(static_cast<DWORD>(buffer.size()), buffer.data()), 0u) << c.codePage;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    EXPECT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE), FALSE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    // A failed call leaves the output buffer as it was.
    EXPECT_STREQ(path, "untouched");
  }
}

TEST(CurrentDirectoryTest, AsksForTheSizeThenReads) {
  const DWORD needed = GetCurrentDirectory(0, nullptr);
  const std::string expected = fs::current_path().string();
  // For example, in /tmp (4 characters) needed is 5 and the read returns 4.
  EXPECT_EQ(needed, expected.size() + 1);
  std::vector<char> buffer(needed);
  EXPECT_EQ(GetCurrentDirectory(needed, buffer.data()), expected.size());
  EXPECT_EQ(std::string(buffer.data()), expected);
}

TEST(DocumentsFolderTest, FollowsTheUserDirectories) {
  testsupport::TempDir home;
  // HOME points at an empty temporary folder, so at first it has no Documents folder.
  testsupport::EnvScope homeVar("HOME", home.path().c_str());
  testsupport::EnvScope config("XDG_CONFIG_HOME", nullptr);
  testsupport::EnvScope documents("XDG_DOCUMENTS_DIR", nullptr);
  char path[MAX_PATH];
  // With the create flag FALSE a missing folder is refused, while TRUE makes $HOME/Documents and
  // returns it.
  EXPECT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE), FALSE);  // no Documents yet
  ASSERT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE), TRUE);
  EXPECT_EQ(std::string(path), home.File("Documents"));

  fs::create_directories(home.path() / ".config");
  // The user-dirs file sits under $HOME/.config, and the $HOME in it is expanded to the HOME
  // value.
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                               "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
  fs::create_directories(home.path() / "Papers");
  ASSERT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE), TRUE);
  EXPECT_EQ(std::string(path), home.File("Papers"));

  // The variable in the environment takes the place of the file's setting.
  testsupport::EnvScope configured("XDG_DOCUMENTS_DIR", home.path().c_str());
  ASSERT_EQ(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE), TRUE);
  EXPECT_EQ(std::string(path), home.path().string());
  // The id 0x26 is refused.
  EXPECT_EQ(SHGetSpecialFolderPath(nullptr, path, 0x26, FALSE), FALSE);
}

}  // namespace
