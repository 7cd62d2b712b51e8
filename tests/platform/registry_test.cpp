#include "platform/registry.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "tests/support/boundedchild.h"
#include "tests/support/codepagescope.h"
#include "tests/support/datalimit.h"
#include "tests/support/envscope.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/lockholder.h"
#include "tests/support/sanitizers.h"
#include "tests/support/signalstorm.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

const char kAppKey[] = "SOFTWARE\\XQB\\Main\\Application";

class RegistryTest : public ::testing::Test {
 protected:
  RegistryTest() : file_(dir_.File("registry.reg")) { SetRegistryFile(file_); }
  ~RegistryTest() override { SetRegistryFile(""); }

  std::string FileText() {
    std::string text;
    ReadWholeFile(file_, text);
    return text;
  }
  void WriteText(const std::string& text) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
  }

  HKEY Create(const char* path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  static LONG SetText(HKEY key, const char* name, const std::string& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                         static_cast<DWORD>(text.size() + 1));
  }

  testsupport::TempDir dir_;
  std::string file_;
};

TEST_F(RegistryTest, MissingFileReadsAsEmptyAndStaysMissing) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, name), ERROR_NO_MORE_ITEMS);
  EXPECT_FALSE(fs::exists(file_));
}

TEST_F(RegistryTest, CreatesSetsAndEnumeratesLikeTheSystem) {
  DWORD disposition = 0;
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_LOCAL_MACHINE, kAppKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  ASSERT_EQ(SetText(key, "InstallPath", "/opt/qv/"), ERROR_SUCCESS);
  const DWORD ten = 10;
  ASSERT_EQ(RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ten), 4), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, "installpath", "/srv/qv/"), ERROR_SUCCESS);  // same value, other case
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "software\\xqb\\MAIN\\application", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  // Enumerate with the 256-byte buffers of the callers until ERROR_NO_MORE_ITEMS.
  std::vector<std::pair<std::string, std::string>> seen;
  LONG rc;
  for (DWORD index = 0;; ++index) {
    char name[256] = {};
    BYTE data[256] = {};
    DWORD nameSize = sizeof name;
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    rc = RegEnumValue(key, index, name, &nameSize, nullptr, &type, data, &dataSize);
    if (rc != ERROR_SUCCESS) break;
    EXPECT_EQ(nameSize, std::strlen(name));
    seen.emplace_back(name, std::string(reinterpret_cast<char*>(data), dataSize));
  }
  EXPECT_EQ(rc, ERROR_NO_MORE_ITEMS);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>("InstallPath", std::string("/srv/qv/\0", 9))));
  EXPECT_EQ(seen[1], (std::pair<std::string, std::string>("Count", std::string("\x0a\0\0\0", 4))));

  EXPECT_EQ(SetText(key, "x", "y"), ERROR_ACCESS_DENIED);  // opened for reading only
  std::string subkey;
  ASSERT_EQ(RegEnumKeyEx(HKEY_LOCAL_MACHINE, 0, subkey), ERROR_SUCCESS);
  EXPECT_EQ(subkey, "SOFTWARE");
  RegCloseKey(key);

  HKEY readOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegCreateKeyEx(readOnly, "Other", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyEx(readOnly, "Main", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);  // also where the key exists
  RegCloseKey(readOnly);
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_LOCAL_MACHINE, kAppKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
  EXPECT_NE(FileText().find("\"InstallPath\"=\"/srv/qv/\""), std::string::npos) << FileText();
}

TEST_F(RegistryTest, ReadsValuesOfAnyLength) {
  HKEY key = Create(kAppKey);
  const std::string longText(5000, 'p');
  ASSERT_EQ(SetText(key, "Long", longText), ERROR_SUCCESS);

  BYTE small[256];
  DWORD size = sizeof small;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "Long", nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5001u);
  size = 0;
  EXPECT_EQ(RegQueryValueEx(key, "long", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  std::vector<BYTE> data(size);
  EXPECT_EQ(RegQueryValueEx(key, "LONG", nullptr, &type, data.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data.data())), longText);

  std::string name;
  std::string text;
  EXPECT_EQ(RegEnumValue(key, 0, name, &type, &text), ERROR_SUCCESS);
  EXPECT_EQ(text, longText + '\0');
  DWORD values = 0;
  DWORD longest = 0;
  EXPECT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                            &longest, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 1u);
  EXPECT_EQ(longest, 5001u);
  EXPECT_EQ(RegQueryValueEx(key, "missing", nullptr, &text), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(RegistryTest, RefusesPathsThatLeaveTheTree) {
  for (const char* path : {"SOFTWARE\\..\\SYSTEM", "SOFTWARE\\.", "SOFTWARE\\\\XQB", "\\SOFTWARE",
                           "SOFTWARE\\", "SOFTWARE\\bad\r\nname"}) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_BAD_PATHNAME)
        << path;
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key), ERROR_BAD_PATHNAME) << path;
  }
  EXPECT_FALSE(fs::exists(file_));
  HKEY bogus = reinterpret_cast<HKEY>(uintptr_t{12345});
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(bogus, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, DeletesValuesAndLeafKeys) {
  HKEY app = Create(kAppKey);
  HKEY main = Create("SOFTWARE\\XQB\\Main");
  ASSERT_EQ(SetText(app, "a", "1"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(app, "A"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(app, "a"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\XQB"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(main, "application"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(main, "Application"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetText(app, "a", "1"), ERROR_KEY_DELETED);
  std::string name;
  EXPECT_EQ(RegEnumKeyEx(main, 0, name), ERROR_NO_MORE_ITEMS);
  RegCloseKey(app);
  RegCloseKey(main);
}

TEST_F(RegistryTest, SeesChangesMadeToTheFile) {
  HKEY key = Create(kAppKey);
  ASSERT_EQ(SetText(key, "InstallPath", "/one/"), ERROR_SUCCESS);
  WriteText(
      "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\XQB\\Main\\Application]\r\n"
      "\"InstallPath\"=\"/two/ and longer\"\r\n");
  std::string text;
  EXPECT_EQ(RegQueryValueEx(key, "InstallPath", nullptr, &text), ERROR_SUCCESS);
  EXPECT_EQ(text, std::string("/two/ and longer\0", 17));
  RegCloseKey(key);
}

// An enumeration looks at the file at its first index and goes on from what it read, as the
// system's rule (no change while a key is enumerated) allows; the next enumeration, and every
// other call, sees a change made meanwhile.
TEST_F(RegistryTest, AnEnumerationLooksAtTheFileAtItsFirstIndex) {
  HKEY key = Create(kAppKey);
  ASSERT_EQ(SetText(key, "A", "1"), ERROR_SUCCESS);
  ASSERT_EQ(SetText(key, "B", "2"), ERROR_SUCCESS);
  std::string name;
  ASSERT_EQ(RegEnumValue(key, 0, name, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(name, "A");
  WriteText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\XQB\\Main\\Application]\r\n\"C\"=\"3\"\r\n");
  ASSERT_EQ(RegEnumValue(key, 1, name, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(name, "B");  // the enumeration goes on
  ASSERT_EQ(RegEnumValue(key, 0, name, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(name, "C");  // a new one reads the file
  EXPECT_EQ(RegEnumValue(key, 1, name, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(key);
}

// A change made by another writer that leaves the file looking the same (its inode reused, the
// same size, a time stamp within the file system's granularity) is not lost by the next change.
TEST_F(RegistryTest, AChangeRereadsTheFileUnderItsLock) {
  HKEY key = Create(kAppKey);
  ASSERT_EQ(SetText(key, "InstallPath", "/one/"), ERROR_SUCCESS);
  struct stat before;
  ASSERT_EQ(stat(file_.c_str(), &before), 0);
  std::string text = FileText();
  text.replace(text.find("/one/"), 5, "/two/");
  WriteText(text);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, file_.c_str(), times, 0), 0);

  ASSERT_EQ(SetText(key, "Other", "x"), ERROR_SUCCESS);
  std::string value;
  EXPECT_EQ(RegQueryValueEx(key, "InstallPath", nullptr, &value), ERROR_SUCCESS);
  EXPECT_EQ(value, std::string("/two/\0", 6));
  EXPECT_NE(FileText().find("/two/"), std::string::npos);
  RegCloseKey(key);
}

TEST_F(RegistryTest, CorruptFileIsAnErrorAndIsNeverOverwritten) {
  const std::string corrupt = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"x\"=bogus\r\n";
  WriteText(corrupt);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_BADDB);
  EXPECT_NE(GetLastErrorDetail().find(file_ + ", line 4"), std::string::npos) << GetLastErrorDetail();
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr),
            ERROR_BADDB);
  EXPECT_EQ(SetText(HKEY_LOCAL_MACHINE, "y", "z"), ERROR_BADDB);
  EXPECT_EQ(FileText(), corrupt);

  WriteText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\r\n\"x\"=\"fixed\"\r\n");
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AFailedWriteChangesNeitherTheFileNorWhatIsRead) {
  HKEY key = Create(kAppKey);
  ASSERT_EQ(SetText(key, "InstallPath", "/opt/qv/"), ERROR_SUCCESS);
  const std::string before = FileText();
  {
    testsupport::FileSizeLimit limit(before.size());
    EXPECT_EQ(SetText(key, "Version", "2.0"), ERROR_FILE_TOO_LARGE);
    EXPECT_NE(GetLastErrorDetail().find(file_), std::string::npos) << GetLastErrorDetail();
  }
  EXPECT_EQ(FileText(), before);
  std::string text;
  EXPECT_EQ(RegQueryValueEx(key, "Version", nullptr, &text), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetText(key, "Version", "2.0"), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryTest, SurvivesACrashBetweenWrites) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Crash", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                       nullptr) != ERROR_SUCCESS) {
      _exit(1);
    }
    const std::string value(2000, 'v');
    for (int i = 0;; ++i) SetText(key, ("v" + std::to_string(i)).c_str(), value);
  }
  // Let the writer run until the file is large, then kill it wherever it is.
  for (int wait = 0; wait < 10000 && (!fs::exists(file_) || fs::file_size(file_) < 200000); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Crash", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS)
      << GetLastErrorDetail();
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                            nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_GT(values, 50u);
  for (DWORD i = 0; i < values; ++i) {
    std::string name;
    ASSERT_EQ(RegEnumValue(key, i, name, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(name, "v" + std::to_string(i));  // every write before the crash, in order
  }
  EXPECT_EQ(SetText(key, "after", "crash"), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Runs body in a child process whose data may grow by at most extra bytes; the body's result,
// 255 when an exception left it, or -1 when the child did not end by itself.
int RunWithMemoryLimit(size_t extra, int (*body)()) {
  return testsupport::RunInBoundedChild(
      60, [extra, body] { return testsupport::LimitDataGrowth(extra) ? body() : 2; });
}

// A damaged or hostile file never takes the process down: a key line of millions of
// backslashes is refused as too deep without being cut into millions of names.
TEST_F(RegistryTest, AHostileKeyLineIsRefusedWithinBoundedMemory) {
  WriteText("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\" + std::string(size_t{12} << 20, '\\') + "]\r\n");
  EXPECT_EQ(RunWithMemoryLimit(
                size_t{256} << 20,
                [] {
                  HKEY key = nullptr;
                  const LONG rc = RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key);
                  return rc == ERROR_BADDB && GetLastErrorDetail().find("too deep") != std::string::npos ? 0
                                                                                                         : 1;
                }),
            0);
}

// A call that runs out of memory answers so, changes nothing and throws nothing. (The address
// sanitizer ends the process when memory runs out, so it cannot run this test.)
TEST_F(RegistryTest, RunningOutOfMemoryIsAnAnswerNotAnException) {
  if (testsupport::kSanitizerAllocator)
    GTEST_SKIP() << "the sanitizer's allocator ends the process when memory runs out";
  RegCloseKey(Create(kAppKey));
  const std::string before = FileText();
  static std::string data;  // made before the limit, copied by the call under it
  data.assign(size_t{64} << 20, 'd');
  EXPECT_EQ(RunWithMemoryLimit(size_t{16} << 20,
                               [] {
                                 HKEY key = nullptr;
                                 if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kAppKey, 0, KEY_ALL_ACCESS, &key) !=
                                     ERROR_SUCCESS)
                                   return 1;
                                 const LONG rc = RegSetValueEx(key, "Big", 0, REG_BINARY,
                                                               reinterpret_cast<const BYTE*>(data.data()),
                                                               static_cast<DWORD>(data.size()));
                                 return rc == ERROR_NOT_ENOUGH_MEMORY ? 0 : 1;
                               }),
            0);
  data = std::string();
  EXPECT_EQ(FileText(), before);
}

// A file larger than the limit is refused whole, named in the error, and never overwritten; a
// change that would make the file larger than the limit writes nothing.
TEST_F(RegistryTest, FilesBeyondTheSizeLimitAreRefused) {
  // The header and kRegMaxFileSize blank lines, written a block at a time.
  const std::string header = "REGEDIT4\r\n";
  {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << header;
    const std::string block(size_t{64} << 10, '\n');
    for (size_t written = 0; written < kRegMaxFileSize; written += block.size()) {
      out.write(block.data(),
                static_cast<std::streamsize>(std::min(block.size(), kRegMaxFileSize - written)));
    }
  }
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &key), ERROR_BADDB);
  EXPECT_NE(GetLastErrorDetail().find(file_ + " is larger than"), std::string::npos) << GetLastErrorDetail();
  EXPECT_EQ(SetText(HKEY_LOCAL_MACHINE, "y", "z"), ERROR_BADDB);
  EXPECT_EQ(fs::file_size(file_), header.size() + kRegMaxFileSize);

  ASSERT_TRUE(fs::remove(file_));
  key = Create(kAppKey);
  const std::string before = FileText();
  EXPECT_EQ(SetText(key, "Huge", std::string(kRegMaxFileSize, 'h')), ERROR_FILE_TOO_LARGE);
  EXPECT_EQ(FileText(), before);
  std::string text;
  EXPECT_EQ(RegQueryValueEx(key, "Huge", nullptr, &text), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetText(key, "Small", "s"), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Writers in several processes, each naming the file by another path (two of them through
// links in other folders, one through a link to its folder), keep every one of their changes:
// they lock the file's own folder.
TEST_F(RegistryTest, WritersInSeveralProcessesKeepEveryChange) {
  RegCloseKey(Create("SOFTWARE\\Count"));
  std::vector<std::string> paths = {file_};
  for (const char* folder : {"one", "two"}) {
    fs::create_directories(dir_.path() / folder);
    paths.push_back((dir_.path() / folder / "link.reg").string());
    fs::create_symlink(file_, paths.back());
  }
  fs::create_directory_symlink(dir_.path(), dir_.path() / "linked");
  paths.push_back((dir_.path() / "linked" / fs::path(file_).filename()).string());
  constexpr int kValues = 60;
  std::vector<pid_t> writers;
  for (size_t writer = 0; writer < paths.size(); ++writer) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetRegistryFile(paths[writer]);
      HKEY key = nullptr;
      if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Count", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        _exit(1);
      for (int i = 0; i < kValues; ++i) {
        if (SetText(key, ("w" + std::to_string(writer) + "-" + std::to_string(i)).c_str(), "x") !=
            ERROR_SUCCESS)
          _exit(1);
      }
      _exit(0);
    }
    writers.push_back(child);
  }
  for (const pid_t child : writers) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\Count", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                            nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, paths.size() * kValues);
  RegCloseKey(key);
}

// A change waits for the lock that another process holds on the file's folder no longer than the
// wait, whatever signals cut that wait short (a handler without SA_RESTART, every millisecond):
// then it is refused and the file stays as it was, while reads go on; once the lock is free, the
// change is made.
TEST_F(RegistryTest, AChangeWhoseLockAnotherProcessKeepsIsRefusedAndWritesNothing) {
  HKEY key = Create(kAppKey);
  ASSERT_EQ(SetText(key, "InstallPath", "/one/"), ERROR_SUCCESS);
  const std::string before = FileText();
  testsupport::EnvScope wait("QV_FILE_LOCK_WAIT", "100");
  {
    const testsupport::LockHolder holder(dir_.path());
    const long signalsBefore = testsupport::SignalStorm::Count();
    LONG rc = ERROR_SUCCESS;
    {
      testsupport::SignalStorm storm;
      rc = SetText(key, "InstallPath", "/two/");
    }
    EXPECT_GT(testsupport::SignalStorm::Count(), signalsBefore);
    EXPECT_EQ(rc, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(FileText(), before);
    std::string value;
    EXPECT_EQ(RegQueryValueEx(key, "InstallPath", nullptr, &value), ERROR_SUCCESS);
    EXPECT_EQ(value, std::string("/one/\0", 6));
  }
  EXPECT_EQ(SetText(key, "InstallPath", "/two/"), ERROR_SUCCESS);
  EXPECT_NE(FileText().find("/two/"), std::string::npos);
  RegCloseKey(key);
}

TEST(RegistryFileTest, ComesFromTheEnvironment) {
  testsupport::TempDir dir;
  testsupport::EnvScope config("XDG_CONFIG_HOME", dir.path().c_str());
  {
    testsupport::EnvScope unset("QV_REGISTRY", nullptr);
    EXPECT_EQ(RegistryFile(), dir.File("quorvane/registry.reg"));
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Made", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(fs::exists(dir.path() / "quorvane" / "registry.reg"));
  }
  testsupport::EnvScope registry("QV_REGISTRY", dir.File("other.reg").c_str());
  EXPECT_EQ(RegistryFile(), dir.File("other.reg"));
  SetRegistryFile(dir.File("set.reg"));
  EXPECT_EQ(RegistryFile(), dir.File("set.reg"));
  SetRegistryFile("");
}

// The registry file's name is the file system's, taken as it stands under any code page; its
// texts are the library's, code-page bytes written and read back unchanged.
TEST(RegistryFileTest, ItsNameIsTheSystemsAndItsTextsTheCodePages) {
  testsupport::TempDir dir;
  fs::create_directories(dir.path() / "设置");
  const std::string file = (dir.path() / "设置" / "registry.reg").string();
  testsupport::EnvScope registry("QV_REGISTRY", file.c_str());
  const std::string installPath = "/opt/\xB5\xBC\xB3\xF6 \xC4\xBF\xC2\xBC/";  // GBK 导出 目录
  for (const unsigned codePage : {kCodePageUs, kCodePageGbk, kCodePageBig5}) {
    testsupport::CodePageScope acp(codePage);
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_LOCAL_MACHINE, kAppKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS)
        << codePage << ": " << GetLastErrorDetail();
    EXPECT_EQ(RegSetValueEx(key, "InstallPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(installPath.c_str()),
                            static_cast<DWORD>(installPath.size() + 1)),
              ERROR_SUCCESS);
    std::string data;
    EXPECT_EQ(RegQueryValueEx(key, "InstallPath", nullptr, &data), ERROR_SUCCESS);
    EXPECT_EQ(data, installPath + '\0');
    RegCloseKey(key);
  }
  std::string text;
  ASSERT_TRUE(ReadNativeFile(file, text));
  EXPECT_NE(text.find("\"InstallPath\"=\"" + installPath + "\""), std::string::npos) << text;
}

}  // namespace
