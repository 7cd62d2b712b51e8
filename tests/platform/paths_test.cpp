#include "platform/paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "tests/support/boundedchild.h"
#include "tests/support/codepagescope.h"
#include "tests/support/filefault.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/tempdir.h"
#include "tests/support/writefile.h"

namespace {

namespace fs = std::filesystem;
using platform::NativePath;
using testsupport::WriteFile;

// Big5 許 is B3 5C: its trail byte is a backslash.
const std::string kBig5Xu = "\xB3\x5C";

std::string ReadFile(const fs::path& path) {
  std::string data;
  EXPECT_TRUE(platform::ReadWholeFile(path.string(), data)) << platform::GetLastErrorDetail();
  return data;
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(NativePathTest, TurnsPathTextsIntoNativePaths) {
  struct Case {
    unsigned codePage;
    std::string text;
    std::string native;
  };
  const Case cases[] = {
      {936, "no\\such\\dir\\file.txt", "no/such/dir/file.txt"},
      {936, "no\\such\\QVCom.Dll", "no/such/QVCom.so"},
      {936, "no\\such\\QVCom.dll.bak", "no/such/QVCom.dll.bak"},
      {936, "/no/such/x", "/no/such/x"},
      {936, "", ""},
      // In Big5 and GBK the 0x5C after a lead byte belongs to the character (Big5 許, GBK 砛),
      // which the file system names in UTF-8.
      {950, "no\\" + kBig5Xu + "\\x", "no/許/x"},
      {936, "no\\" + kBig5Xu + "\\x", "no/砛/x"},
      // Code page 437 has no double-byte characters: every 0x5C is a separator (0xB3 is │).
      {437, "no\\" + kBig5Xu + "\\x", "no/│//x"},
  };
  for (const Case& c : cases) {
    testsupport::CodePageScope acp(c.codePage);
    EXPECT_EQ(NativePath(c.text), c.native) << c.text;
  }
}

TEST(NativePathTest, ResolvesLetterCaseOfExistingComponents) {
  testsupport::TempDir dir;
  const std::string root = dir.path().string();
  WriteFile(dir.path() / "Bin" / "QVCom.so", "x");
  fs::create_directories(dir.path() / "data");
  fs::create_directories(dir.path() / "Data");
  fs::create_directories(dir.path() / "許" / "Sub");

  testsupport::CodePageScope acp(950);
  EXPECT_EQ(NativePath(root + "\\bin\\qvcom.DLL"), root + "/Bin/QVCom.so");
  EXPECT_EQ(NativePath(root + "\\BIN\\New\\File.txt"), root + "/Bin/New/File.txt");
  EXPECT_EQ(NativePath(root + "\\data\\"), root + "/data/");  // the exact name wins
  EXPECT_EQ(NativePath(root + "\\DATA"), root + "/Data");     // else the first in byte order
  EXPECT_EQ(NativePath(root + "\\" + kBig5Xu + "\\sub"), root + "/許/Sub");
  const std::string native = NativePath(root + "\\bin\\..\\BIN\\qvcom.dll");
  EXPECT_EQ(native, root + "/Bin/../Bin/QVCom.so");
  EXPECT_EQ(NativePath(native), native);
}

// A path text is a text of the code page and the file system names its files in UTF-8: each
// way converts, and a name the other side cannot hold is refused, never mangled.
TEST(NativePathTest, NamesBeyondAsciiConvertBothWaysOrAreRefused) {
  struct Held {
    unsigned codePage;
    std::string native;
  };
  const Held held[] = {{936, "/导出 目录/报表.xls"},
                       {950, "/匯出 目錄/報表.xls"},
                       {437, "/Résumé/ÿ.txt"},
                       {936, "/plain/a.txt"}};
  for (const Held& c : held) {
    testsupport::CodePageScope acp(c.codePage);
    const std::string text = platform::CodePageText(c.codePage, c.native);
    EXPECT_EQ(NativePath(text), c.native) << c.native;
    std::string back;
    EXPECT_TRUE(platform::PathText(c.native, back)) << c.native;
    EXPECT_EQ(back, text) << c.native;
  }

  struct Refused {
    unsigned codePage;
    std::string name;
    bool fromSystem;  // a native name for PathText, else a path text for NativePath
  };
  const Refused refused[] = {
      {936, "/x/\xB3", false},                                 // a lead byte without its trail
      {950, "/x/\xA4.txt", false},                             // the same in Big5
      {950, "/文档", true},                                    // 档 is no Big5 character
      {936, "/한글", true},                                    // nor are Korean letters GBK's
      {437, "/文档", true},        {936, "/a\xFF\xFE", true},  // no UTF-8 at all
  };
  for (const Refused& c : refused) {
    testsupport::CodePageScope acp(c.codePage);
    std::string out = "untouched";
    platform::SetLastError(0);
    EXPECT_FALSE(c.fromSystem ? platform::PathText(c.name, out) : NativePath(c.name, out)) << c.name;
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_NO_UNICODE_TRANSLATION) << c.name;
    if (!c.fromSystem) {
      EXPECT_EQ(NativePath(c.name), "") << c.name;
    }
  }
}

// Every file function takes the code page's names and names the file in UTF-8 on disk, under
// each double-byte code page; a path text that is no name of the code page touches nothing.
TEST(NativePathTest, FilesAreNamedInUtf8) {
  struct Case {
    unsigned codePage;
    std::string folder;
    std::string file;
    std::string empty;
  };
  const Case cases[] = {{936, "导出 目录", "报表.csv", "空白.txt"},
                        {950, "匯出 目錄", "報表.csv", "空白.txt"}};
  for (const Case& c : cases) {
    testsupport::CodePageScope acp(c.codePage);
    testsupport::TempDir dir;
    fs::create_directories(dir.path() / c.folder);
    const auto text = [&](const std::string& utf8) { return platform::CodePageText(c.codePage, utf8); };
    const std::string folder = dir.path().string() + "\\" + text(c.folder) + "\\";
    const std::string file = folder + text(c.file);

    ASSERT_TRUE(platform::ReplaceWholeFile(file, "rows")) << platform::GetLastErrorDetail();
    ASSERT_TRUE(platform::ReplaceWholeFile(file, "row")) << platform::GetLastErrorDetail();
    ASSERT_TRUE(platform::AppendToFile(file, "s")) << platform::GetLastErrorDetail();
    std::string read;
    EXPECT_TRUE(platform::ReadWholeFile(file, read)) << platform::GetLastErrorDetail();
    EXPECT_EQ(read, "rows");
    const platform::PartReader reader(file);
    EXPECT_TRUE(reader.IsOpen() && reader.ReadAt(1, 2, read)) << platform::GetLastErrorDetail();
    EXPECT_EQ(read, "ow");
    EXPECT_TRUE(platform::CreateEmptyFile(folder + text(c.empty))) << platform::GetLastErrorDetail();
    EXPECT_EQ(FolderEntries(dir.path() / c.folder), (std::vector<std::string>{c.file, c.empty}));

    const std::string unnamed = folder + "\xB3";
    EXPECT_FALSE(platform::ReplaceWholeFile(unnamed, "x"));
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_FALSE(platform::AppendToFile(unnamed, "x"));
    EXPECT_FALSE(platform::CreateEmptyFile(unnamed));
    EXPECT_FALSE(platform::ReadWholeFile(unnamed, read));
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(FolderEntries(dir.path() / c.folder), (std::vector<std::string>{c.file, c.empty}));
  }
}

TEST(ReadWholeFileTest, ReadsEveryByte) {
  testsupport::TempDir dir;
  const std::string data("a\0b\r\n\xff", 6);
  WriteFile(dir.path() / "f.bin", data);
  EXPECT_EQ(ReadFile(dir.path() / "f.bin"), data);
  WriteFile(dir.path() / "empty", "");
  EXPECT_EQ(ReadFile(dir.path() / "empty"), "");
}

TEST(ReadWholeFileTest, RefusesWhatIsNotARegularFile) {
  testsupport::TempDir dir;
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    platform::DWORD error;
  };
  const Case cases[] = {
      {dir.File("missing"), platform::ERROR_FILE_NOT_FOUND},
      {dir.path().string(), platform::ERROR_ACCESS_DENIED},
      {dir.File("fifo"), platform::ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    EXPECT_FALSE(platform::ReadWholeFile(c.path, out)) << c.path;
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(platform::GetLastError(), c.error) << c.path;
    EXPECT_NE(platform::GetLastErrorDetail().find(c.path), std::string::npos)
        << platform::GetLastErrorDetail();
  }
}

TEST(ReplaceWholeFileTest, CreatesAndReplacesKeepingPermissions) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "settings.dat";
  ASSERT_TRUE(platform::ReplaceWholeFile(file.string(), "first"));
  EXPECT_EQ(ReadFile(file), "first");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(platform::ReplaceWholeFile(file.string(), std::string("second\0", 7)));
  EXPECT_EQ(ReadFile(file), std::string("second\0", 7));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.dat"});
}

// The size of the data in ReplaceWholeFileTest.ThePrivateModeComesBeforeTheData when the write
// stops, and the permissions the temporary file had then.
constexpr off_t kStoppedAt = 777;
volatile sig_atomic_t g_modeWithData = -1;

// Runs when a write reaches the file-size limit: the temporary file then holds data.
void RecordModeOfTheFileWithData(int) {
  for (int fd = 3; fd < 1024; ++fd) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == kStoppedAt) {
      g_modeWithData = static_cast<sig_atomic_t>(st.st_mode & 07777);
    }
  }
}

// A private file's new content is never readable by others, not even in the temporary file
// before it is renamed: the temporary file has the old file's permissions before any data.
TEST(ReplaceWholeFileTest, ThePrivateModeComesBeforeTheData) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "secret.dat";
  WriteFile(file, "old");
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  const mode_t savedMask = umask(022);
  bool written;
  {
    testsupport::FileSizeLimit limit(kStoppedAt, RecordModeOfTheFileWithData);
    written = platform::ReplaceWholeFile(file.string(), std::string(1000, 's'));
  }
  umask(savedMask);
  EXPECT_FALSE(written);
  EXPECT_EQ(g_modeWithData, 0600);
  EXPECT_EQ(ReadFile(file), "old");
}

// Where a writer stopped in the middle of its write tells the test (ReplaceWholeFileTest.
// TheTemporaryFileOfAWriterThatEndedGoesAtTheNextReplacement).
volatile sig_atomic_t g_writerStoppedChannel = -1;

// Runs in the writer when its write reaches the file-size limit: says so, then waits there until
// it is killed.
void StopTheWriterInItsWrite(int) {
  const char stopped = 's';
  if (write(g_writerStoppedChannel, &stopped, 1) != 1) _exit(1);
  for (;;) pause();
}

// A writer in a child process, stopped in the middle of its replacement of the file: its
// temporary file holds part of the data. Kill ends it there.
class StoppedWriter {
 public:
  explicit StoppedWriter(const fs::path& file) {
    int channel[2];
    if (pipe(channel) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(channel[0]);
      g_writerStoppedChannel = channel[1];
      testsupport::FileSizeLimit limit(100, StopTheWriterInItsWrite);
      platform::ReplaceWholeFile(file.string(), std::string(1000, 'w'));
      _exit(1);  // never reached: the write stops at the limit
    }
    close(channel[1]);
    char stopped = 0;
    stopped_ = pid_ > 0 && read(channel[0], &stopped, 1) == 1;
    close(channel[0]);
  }
  ~StoppedWriter() { Kill(); }
  StoppedWriter(const StoppedWriter&) = delete;
  StoppedWriter& operator=(const StoppedWriter&) = delete;

  bool Stopped() const { return stopped_; }
  pid_t Pid() const { return pid_; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = -1;
  bool stopped_ = false;
};

// A writer whose process ended in the middle of its write leaves its temporary file; the next
// replacement of the file removes it, but never one that a live writer is writing, nor a file
// whose name only starts as a temporary file's does, nor another file's temporary file.
TEST(ReplaceWholeFileTest, TheTemporaryFileOfAWriterThatEndedGoesAtTheNextReplacement) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "registry.reg";
  WriteFile(file, "old");
  const std::vector<std::string> others = {".registry.reg.tmp-notes", ".registry.reg.tmp-12-x", ".city.ini.tmp-1-0",
                                           "registry.reg"};
  for (const std::string& other : others) {
    if (other != "registry.reg") WriteFile(dir.path() / other, "kept");
  }
  const auto entries = [&](std::vector<std::string> added) {
    added.insert(added.end(), others.begin(), others.end());
    std::sort(added.begin(), added.end());
    return added;
  };

  StoppedWriter writer(file);
  ASSERT_TRUE(writer.Stopped());
  // The one file added: the writer's temporary file, named for its process.
  std::string temporary;
  for (const std::string& name : FolderEntries(dir.path())) {
    if (std::find(others.begin(), others.end(), name) == others.end()) temporary = name;
  }
  ASSERT_EQ(temporary.rfind(".registry.reg.tmp-" + std::to_string(writer.Pid()) + "-", 0), 0u) << temporary;
  ASSERT_EQ(FolderEntries(dir.path()), entries({temporary}));
  ASSERT_TRUE(platform::ReplaceWholeFile(file.string(), "second"));
  EXPECT_EQ(FolderEntries(dir.path()), entries({temporary})) << "a live writer's temporary file stays";

  writer.Kill();
  EXPECT_EQ(FolderEntries(dir.path()), entries({temporary})) << "the ended writer leaves its temporary file";
  ASSERT_TRUE(platform::ReplaceWholeFile(file.string(), "third"));
  EXPECT_EQ(FolderEntries(dir.path()), entries({}));
  EXPECT_EQ(ReadFile(file), "third");
  EXPECT_EQ(ReadFile(dir.path() / ".city.ini.tmp-1-0"), "kept");
}

// A NUL byte inside a path text is refused: the system would take the name only up to it.
TEST(PathTextTest, ANulInsideIsRefusedNeverCut) {
  testsupport::TempDir dir;
  WriteFile(dir.path() / "data", "old");
  const std::string data = dir.File("data") + std::string("\0.bak", 5);
  const std::string fresh = dir.File("fresh") + std::string("\0.bak", 5);
  std::string out = "untouched";
  EXPECT_FALSE(platform::ReadWholeFile(data, out));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_BAD_PATHNAME);
  EXPECT_NE(platform::GetLastErrorDetail().find(dir.File("data")), std::string::npos);
  EXPECT_FALSE(platform::ReplaceWholeFile(data, "new"));
  EXPECT_FALSE(platform::AppendToFile(data, "more"));
  EXPECT_FALSE(platform::CreateEmptyFile(fresh));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_BAD_PATHNAME);
  EXPECT_EQ(out, "untouched");
  EXPECT_EQ(ReadFile(dir.path() / "data"), "old");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"data"});
}

// The temporary name beside a file stays a valid name even when the file's own name is as
// long as the system allows (255 bytes).
TEST(ReplaceWholeFileTest, ReplacesAFileWithTheLongestName) {
  testsupport::TempDir dir;
  const std::string name = std::string(251, 'n') + ".dat";
  WriteFile(dir.path() / name, "old");
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File(name), "new")) << platform::GetLastErrorDetail();
  EXPECT_EQ(ReadFile(dir.path() / name), "new");
  EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{name});
}

TEST(ReplaceWholeFileTest, FollowsASymbolicLink) {
  testsupport::TempDir dir;
  WriteFile(dir.path() / "real.txt", "old");
  fs::create_symlink("real.txt", dir.path() / "link.txt");
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("link.txt"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(ReadFile(dir.path() / "real.txt"), "new");
}

// A file the system keeps for itself is never written through a link: the link is refused and
// both it and its target stay.
TEST(ReplaceWholeFileTest, RefusesASymbolicLinkWhenAskedTo) {
  testsupport::TempDir dir;
  WriteFile(dir.path() / "real.txt", "old");
  fs::create_symlink("real.txt", dir.path() / "link.txt");
  EXPECT_FALSE(platform::ReplaceWholeFile(dir.File("link.txt"), "new", platform::AtLink::kRefuse));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.txt"));
  EXPECT_EQ(ReadFile(dir.path() / "real.txt"), "old");
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"link.txt", "real.txt"}));
  ASSERT_TRUE(platform::ReplaceWholeFile(dir.File("real.txt"), "new", platform::AtLink::kRefuse));
  EXPECT_EQ(ReadFile(dir.path() / "real.txt"), "new");
}

TEST(ReplaceWholeFileTest, FailureLeavesTheOldFileWhole) {
  testsupport::TempDir dir;
  const fs::path file = dir.path() / "log.dat";
  WriteFile(file, "old contents");
  fs::create_directories(dir.path() / "folder");

  EXPECT_FALSE(platform::ReplaceWholeFile(dir.File("folder"), "x"));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));

  EXPECT_FALSE(platform::ReplaceWholeFile(dir.File("no-such-folder/x"), "x"));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_FILE_NOT_FOUND);

  // A write that fails half-way (the file-size limit stands in for a full disk).
  bool written;
  platform::DWORD error;
  {
    testsupport::FileSizeLimit limit(4);
    written = platform::ReplaceWholeFile(file.string(), std::string(100, 'n'));
    error = platform::GetLastError();
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, platform::ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(ReadFile(file), "old contents");
  EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"folder", "log.dat"}));
}

// Every step of a replacement that can fail leaves the old file whole (or no file where there
// was none) and no temporary file behind, and says which file failed and why.
TEST(ReplaceWholeFileTest, EveryFailingStepLeavesTheOldFileWhole) {
  using platform::FileStep;
  const struct {
    FileStep step;
    int err;
    platform::DWORD error;
  } cases[] = {
      {FileStep::kOpen, EACCES, platform::ERROR_ACCESS_DENIED},
      {FileStep::kWrite, ENOSPC, platform::ERROR_DISK_FULL},
      {FileStep::kSync, EIO, platform::ERROR_IO_DEVICE},
      {FileStep::kClose, EIO, platform::ERROR_IO_DEVICE},
      {FileStep::kRename, EXDEV, platform::ERROR_NOT_SAME_DEVICE},
  };
  for (const auto& c : cases) {
    for (const bool exists : {true, false}) {
      SCOPED_TRACE(testing::Message()
                   << "step " << static_cast<int>(c.step) << (exists ? ", old file" : ", new file"));
      testsupport::TempDir dir;
      const fs::path file = dir.path() / "settings.dat";
      if (exists) WriteFile(file, "old contents");
      {
        testsupport::FileFault fault(c.step, c.err);
        EXPECT_FALSE(platform::ReplaceWholeFile(file.string(), "new contents"));
      }
      EXPECT_EQ(platform::GetLastError(), c.error);
      EXPECT_NE(platform::GetLastErrorDetail().find(file.string()), std::string::npos)
          << platform::GetLastErrorDetail();
      if (exists) {
        EXPECT_EQ(ReadFile(file), "old contents");
        EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"settings.dat"});
      } else {
        EXPECT_TRUE(FolderEntries(dir.path()).empty());
      }
      // The fault fired once: the next replacement goes through.
      EXPECT_TRUE(platform::ReplaceWholeFile(file.string(), "new contents"))
          << platform::GetLastErrorDetail();
      EXPECT_EQ(ReadFile(file), "new contents");
    }
  }
}

// A new file appears whole, with the permissions asked for, or not at all: a failing step leaves
// no file and no temporary file, and a name already taken (a file, a link to none) is never
// written.
TEST(CreateNativeFileTest, WritesANewFileWholeOrNotAtAll) {
  using platform::FileStep;
  testsupport::TempDir dir;
  const mode_t savedMask = umask(022);
  const bool created = platform::CreateNativeFile(dir.File("job.txt"), std::string("a\0b", 3), 0600);
  umask(savedMask);
  ASSERT_TRUE(created) << platform::GetLastErrorDetail();
  EXPECT_EQ(ReadFile(dir.path() / "job.txt"), std::string("a\0b", 3));
  EXPECT_EQ(fs::status(dir.path() / "job.txt").permissions(), fs::perms(0600));

  fs::create_symlink(dir.path() / "nowhere", dir.path() / "link.txt");
  for (const char* taken : {"job.txt", "link.txt"}) {
    EXPECT_FALSE(platform::CreateNativeFile(dir.File(taken), "new")) << taken;
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_FILE_EXISTS) << taken;
  }
  EXPECT_EQ(ReadFile(dir.path() / "job.txt"), std::string("a\0b", 3));
  EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));

  for (const FileStep step : {FileStep::kOpen, FileStep::kWrite, FileStep::kSync, FileStep::kClose, FileStep::kRename}) {
    {
      testsupport::FileFault fault(step, ENOSPC);
      EXPECT_FALSE(platform::CreateNativeFile(dir.File("new.txt"), "new")) << static_cast<int>(step);
    }
    EXPECT_EQ(platform::GetLastError(), platform::ERROR_DISK_FULL) << static_cast<int>(step);
    EXPECT_EQ(FolderEntries(dir.path()), (std::vector<std::string>{"job.txt", "link.txt"})) << static_cast<int>(step);
  }
}

TEST(AppendToFileTest, AFailingStepIsReported) {
  using platform::FileStep;
  const struct {
    FileStep step;
    int err;
    platform::DWORD error;
    std::string left;  // what the file holds afterwards
  } cases[] = {
      {FileStep::kOpen, EACCES, platform::ERROR_ACCESS_DENIED, "one\r\n"},
      {FileStep::kWrite, ENOSPC, platform::ERROR_DISK_FULL, "one\r\n"},
      {FileStep::kClose, EIO, platform::ERROR_IO_DEVICE, "one\r\ntwo\r\n"},  // written, then the close failed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    testsupport::TempDir dir;
    const std::string file = dir.File("log.dat");
    ASSERT_TRUE(platform::AppendToFile(file, "one\r\n"));
    {
      testsupport::FileFault fault(c.step, c.err);
      EXPECT_FALSE(platform::AppendToFile(file, "two\r\n"));
    }
    EXPECT_EQ(platform::GetLastError(), c.error);
    EXPECT_NE(platform::GetLastErrorDetail().find("log.dat"), std::string::npos)
        << platform::GetLastErrorDetail();
    EXPECT_EQ(ReadFile(file), c.left);
  }
}

// A write that fails part-way (the file-size limit stands in for a full disk) is taken back:
// the file never ends in a torn line.
TEST(AppendToFileTest, AWriteFailingPartWayIsTakenBack) {
  testsupport::TempDir dir;
  const std::string file = dir.File("log.dat");
  ASSERT_TRUE(platform::AppendToFile(file, "one\r\n"));
  bool appended;
  platform::DWORD error;
  {
    testsupport::FileSizeLimit limit(8);
    appended = platform::AppendToFile(file, "the second line\r\n");
    error = platform::GetLastError();
  }
  EXPECT_FALSE(appended);
  EXPECT_EQ(error, platform::ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(ReadFile(file), "one\r\n");
}

TEST(AppendToFileTest, CreatesThenAppends) {
  testsupport::TempDir dir;
  const std::string file = dir.File("log.dat");
  ASSERT_TRUE(platform::AppendToFile(file, "one\r\n"));
  ASSERT_TRUE(platform::AppendToFile(file, std::string("two\0\r\n", 6)));
  EXPECT_EQ(ReadFile(file), std::string("one\r\ntwo\0\r\n", 11));
  EXPECT_FALSE(platform::AppendToFile(dir.File("missing/log.dat"), "x"));
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(platform::AppendToFile(dir.path().string(), "x"));
}

TEST(AppendFileTest, TellsTheSizeAndAppendsToTheFileThePathResolvesTo) {
  testsupport::TempDir dir;
  fs::create_directory(dir.path() / "Logs");
  WriteFile(dir.path() / "Logs" / "LOG.DAT", "one\r\n");
  {
    platform::AppendFile file(dir.path().string() + "\\logs\\log.dat");
    ASSERT_TRUE(file.IsOpen()) << platform::GetLastErrorDetail();
    uint64_t size = 0;
    ASSERT_TRUE(file.Size(size));
    EXPECT_EQ(size, 5u);
    ASSERT_TRUE(file.Append("two\r\n"));
    ASSERT_TRUE(file.Size(size));
    EXPECT_EQ(size, 10u);
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Append("lost"));
    EXPECT_FALSE(file.Size(size));
  }
  EXPECT_EQ(ReadFile(dir.path() / "Logs" / "LOG.DAT"), "one\r\ntwo\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Logs"), fs::directory_iterator()), 1);
}

// Only a regular file is appended to, and nothing is waited for: a pipe (with or without a
// reader), a symbolic link (to a file, to a pipe, or dangling: its target is not created) and a
// folder are refused at once. A call that hangs ends its child process.
TEST(AppendFileTest, OnlyARegularFileOpensAndNothingIsWaitedFor) {
  testsupport::TempDir dir;
  WriteFile(dir.path() / "real.txt", "real");
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  fs::create_symlink("real.txt", dir.path() / "link");
  fs::create_symlink("fifo", dir.path() / "linktofifo");
  fs::create_symlink("missing.txt", dir.path() / "dangling");
  const struct {
    const char* name;
    bool withReader;
  } cases[] = {{"fifo", false},       {"fifo", true},      {"link", false},
               {"linktofifo", false}, {"dangling", false}, {".", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.withReader ? " with a reader" : ""));
    const std::string path = dir.File(c.name);
    const int reader = c.withReader ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
    EXPECT_EQ(
        testsupport::RunInBoundedChild(10,
                                       [&path] {
                                         const platform::AppendFile file(path);
                                         return !file.IsOpen() && !platform::AppendToFile(path, "x") ? 0 : 1;
                                       }),
        0);
    if (reader >= 0) {
      char byte = 0;
      EXPECT_LE(read(reader, &byte, 1), 0);  // nothing came through
      close(reader);
    }
  }
  EXPECT_EQ(ReadFile(dir.path() / "real.txt"), "real");
  EXPECT_FALSE(fs::exists(dir.path() / "missing.txt"));
  const platform::AppendFile link(dir.File("link"));
  EXPECT_FALSE(link.IsOpen());
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
  EXPECT_NE(platform::GetLastErrorDetail().find("symbolic link"), std::string::npos)
      << platform::GetLastErrorDetail();
}

// A file read in parts: any part of a regular file, fewer bytes where it ends; what AppendFile
// refuses it refuses too, without waiting.
TEST(PartReaderTest, ReadsPartsOfARegularFileOnly) {
  testsupport::TempDir dir;
  WriteFile(dir.path() / "real.txt", "0123456789");
  const platform::PartReader file(dir.File("real.txt"));
  ASSERT_TRUE(file.IsOpen()) << platform::GetLastErrorDetail();
  EXPECT_EQ(file.Size(), 10u);
  const struct {
    uint64_t offset;
    size_t length;
    const char* part;
  } parts[] = {{0, 10, "0123456789"}, {7, 2, "78"}, {7, 10, "789"}, {10, 5, ""}, {20, 5, ""}, {3, 0, ""}};
  for (const auto& p : parts) {
    std::string out = "untouched";
    EXPECT_TRUE(file.ReadAt(p.offset, p.length, out));
    EXPECT_EQ(out, p.part) << p.offset << "+" << p.length;
  }

  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  fs::create_symlink("real.txt", dir.path() / "link");
  for (const char* name : {"fifo", "link", ".", "missing"}) {
    const std::string path = dir.File(name);
    EXPECT_EQ(
        testsupport::RunInBoundedChild(10, [&path] { return platform::PartReader(path).IsOpen() ? 1 : 0; }),
        0)
        << name;
  }
  const platform::PartReader folder(dir.path().string());
  EXPECT_FALSE(folder.IsOpen());
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_ACCESS_DENIED);
  std::string out;
  EXPECT_FALSE(folder.ReadAt(0, 1, out));
}

// A file replaced by the part of another from an offset on, across several pieces of the copy:
// the part whole, or nothing past the source's end; a link at the path is refused as asked.
TEST(ReplaceWholeFileTest, WithAPartOfAnotherFileCopiesItFromTheOffset) {
  testsupport::TempDir dir;
  std::string data(5 << 19, '\0');  // two and a half pieces of the copy
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 23);
  WriteFile(dir.path() / "source", data);
  const platform::PartReader source(dir.File("source"));
  ASSERT_TRUE(source.IsOpen());
  for (const uint64_t offset : {uint64_t{0}, uint64_t{(1 << 20) + 3}, uint64_t{data.size()}, uint64_t{data.size() + 9}}) {
    EXPECT_TRUE(platform::ReplaceWholeFileWithPart(dir.File("target"), source, offset)) << offset;
    EXPECT_TRUE(ReadFile(dir.path() / "target") == data.substr(std::min<uint64_t>(offset, data.size()))) << offset;
  }
  fs::create_symlink("source", dir.path() / "link");
  EXPECT_FALSE(platform::ReplaceWholeFileWithPart(dir.File("link"), source, 0, platform::AtLink::kRefuse));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  EXPECT_TRUE(ReadFile(dir.path() / "source") == data);
}

// What a writer holding the file open (the log) learns of what happened to its path.
TEST(AppendFileTest, StillNamedSeesTheFileReplacedRemovedOrRenamedAway) {
  enum class Change { kNone, kRenamedOver, kRemoved, kRenamedAway, kSecondNameRenamedOver };
  struct Case {
    Change change;
    bool namedAtOnce;   // StillNamed without looking at the path
    bool namedOnALook;  // StillNamed looking at the path
  };
  const Case cases[] = {
      {Change::kNone, true, true},
      {Change::kRenamedOver, false, false},
      {Change::kRemoved, false, false},
      // Only the path shows a file renamed away: its own name is still there.
      {Change::kRenamedAway, true, false},
      // A file with another name keeps a name when the path is renamed over.
      {Change::kSecondNameRenamedOver, false, false},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const fs::path log = dir.path() / "log.dat";
    WriteFile(log, "one\r\n");
    if (c.change == Change::kSecondNameRenamedOver) fs::create_hard_link(log, dir.path() / "second.dat");
    platform::AppendFile file(log.string());
    ASSERT_TRUE(file.IsOpen());
    uint64_t size = 0;
    ASSERT_TRUE(file.StillNamed(size, false));
    EXPECT_EQ(size, 5u);
    switch (c.change) {
      case Change::kNone:
        break;
      case Change::kRenamedOver:
      case Change::kSecondNameRenamedOver:
        WriteFile(dir.path() / "new.dat", "");
        fs::rename(dir.path() / "new.dat", log);
        break;
      case Change::kRemoved:
        fs::remove(log);
        break;
      case Change::kRenamedAway:
        fs::rename(log, dir.path() / "old.dat");
        break;
    }
    ASSERT_TRUE(file.Append("two\r\n"));
    size = 0;
    EXPECT_EQ(file.StillNamed(size, false), c.namedAtOnce) << static_cast<int>(c.change);
    if (c.namedAtOnce) {
      EXPECT_EQ(size, 10u);
    }
    EXPECT_EQ(file.StillNamed(size, true), c.namedOnALook) << static_cast<int>(c.change);
  }
}

}  // namespace
