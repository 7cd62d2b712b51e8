#include "bridges/logfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridges/globals.h"
#include "bridges/qvcrypt.h"
#include "tests/support/boundedchild.h"
#include "tests/support/datalimit.h"
#include "tests/support/envscope.h"
#include "tests/support/filefault.h"
#include "tests/support/lockholder.h"
#include "tests/support/logfixture.h"
#include "tests/support/qvcrypt_standin.h"
#include "tests/support/signalstorm.h"

namespace logtest {
namespace {

const std::string kLinePrefix = std::string(kStamp) + "[" + kId + "]";

TEST_F(LogTest, EachEntryPointWritesOneLineOfItsLevelAndStep) {
  LogInfo("channel opened");
  LogInfoAt("channel opened", "Connect");
  LogError("no reply");
  LogErrorAt("no reply", "Login()");
  LogInfo("two\r\nlines");
  SetItem(storekeys::kLogCfgId, "U001");  // applies from the next line on
  LogInfo("");

  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         kLinePrefix + "[INFO]channel opened",
                         kLinePrefix + "[INFO][Connect]channel opened",
                         kLinePrefix + "[ERROR]no reply",
                         kLinePrefix + "[ERROR][Login()]no reply",
                         kLinePrefix + "[INFO]two\r\nlines",
                         std::string(kStamp) + "[U001][INFO]",
                     }));
  // Nothing but Base64 lines, each closed by CR LF.
  const std::string bytes = FileBytes();
  EXPECT_EQ(bytes.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n"),
            std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(LogTest, TheTimeIsLocalTimeInTheZoneOfTZ) {
  clock_.Set(testsupport::UtcSeconds(2009, 12, 31, 20, 5, 1) * 1000);
  LogInfo("a");
  {
    testsupport::TimeZone utc("UTC0");
    LogInfo("b");
  }
  EXPECT_EQ(Lines(), (std::vector<std::string>{"[2010:01:01: 04:05:01][NotLogin][INFO]a",
                                               "[2009:12:31: 20:05:01][NotLogin][INFO]b"}));
}

// The crypto wrapper over the QVCrypt stand-in, published as g_QVCrypt for one test.
class EncryptedLogTest : public LogTest {
 protected:
  static constexpr char kPassword[] = "Gm4TqL8vRcW2nYd7HsKp";

  EncryptedLogTest() : crypt_(std::make_unique<TQVCrypt>(qvcrypt_test::Crypt().module, kApp)) {
    g_QVCrypt = crypt_.get();
    SetItem(storekeys::kLogCfgPassword, kPassword);
  }
  ~EncryptedLogTest() override { g_QVCrypt = nullptr; }

  // Mode 513 of the stand-in's own decryption entry point.
  static std::string Decrypt(const std::string& bytes, const std::string& key) {
    std::string out(bytes.size() + 1, '\0');
    auto* p = reinterpret_cast<unsigned char*>(out.data());
    qvcrypt_test::Crypt().symDecrypt(key.c_str(), TQVCrypt::kModeSymmetric,
                                     reinterpret_cast<const unsigned char*>(bytes.data()), &p,
                                     static_cast<int>(bytes.size()));
    out.resize(bytes.size());
    return out;
  }

  std::unique_ptr<TQVCrypt> crypt_;
};

TEST_F(EncryptedLogTest, LinesAreEncryptedWithThePasswordAndDecryptBackThroughQVCrypt) {
  const std::string plain = kLinePrefix + "[INFO][Connect]channel opened";
  LogInfoAt("channel opened", "Connect");
  SetItem(storekeys::kLogCfgPassword, "");
  LogInfoAt("channel opened", "Connect");

  const std::vector<std::string> stored = StoredLines(FileBytes());
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].size(), Base64::Encode(plain).size());  // the ciphertext has the line's length
  const std::string cipher = Base64::Decode(stored[0]);
  EXPECT_NE(cipher, plain);
  EXPECT_EQ(Decrypt(cipher, kPassword), plain);
  EXPECT_EQ(Base64::Decode(stored[1]), plain);  // no password: not encrypted
}

TEST_F(EncryptedLogTest, APasswordWithoutTheCryptoWrapperLosesTheLine) {
  g_QVCrypt = nullptr;
  LogError("lost");
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
}

// Old stored lines "[stamp][NotLogin][INFO]old nnnnn", 66 bytes each with CR LF.
constexpr size_t kOldLineSize = 66;
std::string OldLines(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", i);
    bytes += Stored(kLinePrefix + "[INFO]old " + number);
  }
  return bytes;
}

TEST_F(LogTest, AFileOverTheLimitLosesItsOlderLinesWholeBeforeTheLineIsWritten) {
  ASSERT_EQ(OldLines(1).size(), kOldLineSize);
  struct Case {
    const char* maxSize;
    int oldLines;
    int firstKept;  // the first old line left, -1 when the file is not cut
  };
  const Case cases[] = {
      // 2000000 / 2 = 1000000 lies in line 15151, whose CR LF is the first at or after it.
      {"2000000", 30304, 15152},
      // 4096 / 2 = 2048 lies in line 31, but the 68 lines after it (4488 bytes) are over the
      // limit: the newest lines that fit, after the first CR LF at or after 6600 - 4098 = 2502
      // (in line 37).
      {"0x1000", 100, 38},
      {"0x1000", 1000, 938},
      {"6600", 100, -1},  // not over the limit
      {"6599", 100, 51},  // one byte over: 3299 is the LF of line 49, so line 50's CR LF counts
      {"-1", 100, -1},    // the largest unsigned 32-bit number
      {"0", 3, 1},        // the first line goes, whatever its size
      {"none", 3, 1},     // no digits: 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxSize);
    SetItem(storekeys::kLogCfgMaxSize, c.maxSize);
    const std::string old = OldLines(c.oldLines);
    PutFile(old);
    LogInfo("new");
    const size_t kept = c.firstKept < 0 ? 0 : static_cast<size_t>(c.firstKept) * kOldLineSize;
    EXPECT_TRUE(FileBytes() == old.substr(kept) + Stored(kLinePrefix + "[INFO]new"));
    for (const std::string& line : Lines()) EXPECT_EQ(line.rfind(kLinePrefix, 0), 0u) << line;
  }
}

// A log thousands of times over its limit (a sparse file of 64 MB, then two MB of lines) is cut
// once to the newest lines that fit in the limit, reading only those: in a process that may hold
// no more than 16 MB more than it has.
TEST_F(LogTest, ALogFarOverItsLimitIsCutOnceReadingOnlyItsTail) {
  constexpr uintmax_t kHole = 64u << 20;
  SetItem(storekeys::kLogCfgMaxSize, "2000000");
  PutFile("");
  std::filesystem::resize_file(LogFile(), kHole);
  std::ofstream(LogFile(), std::ios::binary | std::ios::app) << OldLines(30304);
  const int result = testsupport::RunInBoundedChild(60, [] {
    if (!testsupport::LimitDataGrowth(16u << 20)) return 2;
    LogInfo("new");
    return 0;
  });
  ASSERT_EQ(result, 0);
  const std::string old = OldLines(30304);
  EXPECT_TRUE(FileBytes() == old.substr(kOldLineSize) + Stored(kLinePrefix + "[INFO]new")) << FileBytes().size();
}

// Whatever the limit, a cut holds no more of the log than a few MB, in a process that may hold
// no more than 16 MB more than it has: with a limit of 64 MB, the 30 MB after the first CR LF
// past its middle (in a sparse file of 70 MB) are kept; with "-1", no limit, a log of more than
// 4 GB is appended to and never cut.
TEST_F(LogTest, ACutHoldsNoMoreThanAFewMegabytesWhateverTheLimit) {
  constexpr uintmax_t kMiB = uintmax_t{1} << 20;
  struct Case {
    const char* maxSize;
    uintmax_t lineAt;   // where a line "x" lies in the sparse file
    uintmax_t tailAt;   // where a last line lies, ending the file
    uintmax_t keptAt;   // where the kept part begins (0: the file is not cut)
  };
  const Case cases[] = {
      {"0x4000000", 40 * kMiB, 70 * kMiB, 40 * kMiB + 3},
      {"-1", 40 * kMiB, (uintmax_t{4} << 30) + kMiB, 0},
  };
  const std::string tail = Stored(kLinePrefix + "[INFO]old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxSize);
    SetItem(storekeys::kLogCfgMaxSize, c.maxSize);
    PutFile("");
    std::filesystem::resize_file(LogFile(), c.tailAt);
    {
      std::fstream file(LogFile(), std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(static_cast<std::streamoff>(c.lineAt));
      file << "x\r\n";
      file.seekp(0, std::ios::end);
      file << tail;
    }
    const uintmax_t size = c.tailAt + tail.size();
    const int result = testsupport::RunInBoundedChild(60, [] {
      if (!testsupport::LimitDataGrowth(16u << 20)) return 2;
      LogInfo("new");
      return 0;
    });
    ASSERT_EQ(result, 0);
    const std::string line = Stored(kLinePrefix + "[INFO]new");
    ASSERT_EQ(std::filesystem::file_size(LogFile()), size - c.keptAt + line.size());
    const std::string end = tail + line;
    std::ifstream file(LogFile(), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(size - c.keptAt - tail.size()));
    std::string bytes(end.size(), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(bytes == end);
  }
  std::filesystem::remove(LogFile());
}

// A log far over its limit that holds no line end (a file of zeros) or whose last line is far
// longer than half the limit is no log whose lines can be kept: the file starts anew with the
// line, which reads no more of it than its tail and a bounded reach before it.
TEST_F(LogTest, ALogFarOverItsLimitWithoutALineToKeepStartsAnew) {
  constexpr uintmax_t kHole = 64u << 20;
  SetItem(storekeys::kLogCfgMaxSize, "2000000");
  PutFile("");
  std::filesystem::resize_file(LogFile(), kHole);
  const int result = testsupport::RunInBoundedChild(60, [] {
    if (!testsupport::LimitDataGrowth(16u << 20)) return 2;
    LogInfo("new");
    return 0;
  });
  ASSERT_EQ(result, 0);
  ASSERT_LT(std::filesystem::file_size(LogFile()), kHole);
  EXPECT_EQ(Lines(), std::vector<std::string>{kLinePrefix + "[INFO]new"});
}

// What is not a plain file at the log's path is neither written to nor through, and never waited
// for: the line is lost at once, as with a file that cannot be opened. A pipe with no reader
// would hold the line (and the lock of every later one) for good; a symbolic link would send the
// lines, and the cut's rewrite, into whatever file it names.
TEST_F(LogTest, WhatIsNotAPlainFileAtThePathLosesTheLineAtOnce) {
  const std::filesystem::path target = LogFile().parent_path() / "target.txt";
  const std::filesystem::path fifo = LogFile().parent_path() / "fifo";
  const std::string targetBytes = OldLines(100);
  SetItem(storekeys::kLogCfgMaxSize, "0x1000");  // the target is over the limit
  enum class Planted { kPipe, kPipeWithReader, kLinkToAFile, kLinkToAPipe, kDanglingLink };
  for (const Planted planted : {Planted::kPipe, Planted::kPipeWithReader, Planted::kLinkToAFile,
                                Planted::kLinkToAPipe, Planted::kDanglingLink}) {
    SCOPED_TRACE(static_cast<int>(planted));
    for (const auto& file : {LogFile(), target, fifo}) std::filesystem::remove(file);
    std::ofstream(target, std::ios::binary) << targetBytes;
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = -1;
    switch (planted) {
      case Planted::kPipe:
        std::filesystem::rename(fifo, LogFile());
        break;
      case Planted::kPipeWithReader:
        std::filesystem::rename(fifo, LogFile());
        reader = open(LogFile().c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        break;
      case Planted::kLinkToAFile:
        std::filesystem::create_symlink(target, LogFile());
        break;
      case Planted::kLinkToAPipe:
        std::filesystem::create_symlink(fifo, LogFile());
        break;
      case Planted::kDanglingLink:
        std::filesystem::remove(target);
        std::filesystem::create_symlink(target, LogFile());
        break;
    }
    EXPECT_EQ(testsupport::RunInBoundedChild(10,
                                             [] {
                                               LogInfo("lost");
                                               return 0;
                                             }),
              0);
    if (reader >= 0) {
      char byte = 0;
      EXPECT_LE(read(reader, &byte, 1), 0);  // nothing came through
      close(reader);
    }
    if (planted == Planted::kDanglingLink) {
      EXPECT_FALSE(std::filesystem::exists(target));
    } else {
      EXPECT_TRUE(FileBytes(target) == targetBytes);
    }
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(LogFile())));
  }
}

// Logs lines "<name> <n>", n from 0 to lines - 1, from two processes named "first" and
// "second" at once.
void LogFromTwoProcesses(int lines) {
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> children;
  for (const char* name : {"first", "second"}) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      char go = 0;
      static_cast<void>(read(start[0], &go, 1));  // both start when the pipe closes
      for (int i = 0; i < lines; ++i) LogInfo(name + std::string(" ") + std::to_string(i));
      _exit(0);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (const pid_t pid : children) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

// Two host processes logging into one file at once that is just over its limit: both find it
// so, and one cuts it while the other appends. No line written after the old lines is lost, in
// whichever process it was written (a few rounds, as the two race differently each time).
TEST_F(LogTest, TwoProcessesLoggingIntoAFileOverItsLimitLoseNoLine) {
  constexpr int kLines = 60;
  SetItem(storekeys::kLogCfgMaxSize, "100000");
  std::vector<int> all(kLines);
  for (int i = 0; i < kLines; ++i) all[static_cast<size_t>(i)] = i;
  for (int round = 0; round < 3; ++round) {
    PutFile(OldLines(1516));  // 100056 bytes; after the cut the new lines fit
    LogFromTwoProcesses(kLines);
    std::map<std::string, std::vector<int>> numbers;
    for (const std::string& line : Lines()) {
      ASSERT_EQ(line.rfind(kLinePrefix + "[INFO]", 0), 0u) << line;
      const std::string message = line.substr(kLinePrefix.size() + 6);
      if (message.rfind("old ", 0) == 0) continue;
      const size_t blank = message.find(' ');
      ASSERT_NE(blank, std::string::npos) << line;
      numbers[message.substr(0, blank)].push_back(std::stoi(message.substr(blank + 1)));
    }
    ASSERT_EQ(numbers["first"], all) << round;
    ASSERT_EQ(numbers["second"], all) << round;
    ASSERT_LT(FileBytes().size(), 100000u);  // cut once
  }
}

// Another process that keeps the log's lock (stopped while it holds it) costs the lines one
// wait, whatever signals cut it short: the line that waited is lost, and so is each later line
// that finds the lock taken, without a wait; the file stays as it was. Once the lock is free the
// next line is written.
TEST_F(LogTest, LinesWhoseLockAnotherProcessKeepsAreLostAfterOneWait) {
  testsupport::EnvScope wait("QV_FILE_LOCK_WAIT", "100");
  LogInfo("before");
  const std::string before = FileBytes();
  {
    const testsupport::LockHolder holder(LogFile());
    const testsupport::SignalStorm storm;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; ++i) LogInfo("lost");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));  // not five waits
    EXPECT_TRUE(FileBytes() == before);
  }
  LogInfo("after");
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLinePrefix + "[INFO]before", kLinePrefix + "[INFO]after"}));
}

// The log stays open between lines. A file removed or renamed over is left at the next line; a
// file renamed away by hand keeps the lines of the second it was moved in, and the first line of
// a later second starts a new file at the path. No line is lost either way.
TEST_F(LogTest, ALogRemovedOrMovedAwayIsLeftForANewFileAtThePath) {
  LogInfo("a");
  std::filesystem::remove(LogFile());
  LogInfo("b");
  EXPECT_EQ(Lines(), std::vector<std::string>{kLinePrefix + "[INFO]b"});

  const std::filesystem::path moved = LogFile().parent_path() / "log.old";
  std::filesystem::rename(LogFile(), moved);
  LogInfo("c");
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
  clock_.Advance(1000);
  LogInfo("d");
  EXPECT_EQ(Lines(), std::vector<std::string>{"[2009:03:15: 14:07:10][NotLogin][INFO]d"});
  EXPECT_EQ(Lines(moved), (std::vector<std::string>{kLinePrefix + "[INFO]b", kLinePrefix + "[INFO]c"}));
}

TEST_F(LogTest, WithLimitZeroTheFileHoldsTheLastTwoLines) {
  SetItem(storekeys::kLogCfgMaxSize, "0");
  for (const char* message : {"1", "2", "3", "4"}) LogInfo(message);
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLinePrefix + "[INFO]3", kLinePrefix + "[INFO]4"}));
}

TEST_F(LogTest, AFileWhoseOnlyCutFallsInItsLastLineStaysUntilALaterLine) {
  // A long last line: the only CR at or after 1000 / 2 closes it.
  const std::string old = OldLines(1) + Stored(kLinePrefix + "[INFO]" + std::string(800, 'x'));
  SetItem(storekeys::kLogCfgMaxSize, "1000");
  PutFile(old);
  LogInfo("new");
  EXPECT_TRUE(FileBytes() == old + Stored(kLinePrefix + "[INFO]new"));
  LogInfo("newer");
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLinePrefix + "[INFO]new", kLinePrefix + "[INFO]newer"}));
}

TEST_F(LogTest, ACutThatCannotBeWrittenLeavesTheFileWholeAndTheLineIsStillWritten) {
  SetItem(storekeys::kLogCfgMaxSize, "0x1000");
  for (platform::FileStep step : {platform::FileStep::kWrite, platform::FileStep::kRename}) {
    const std::string old = OldLines(100);
    PutFile(old);
    testsupport::FileFault fault(step, ENOSPC);
    LogInfo("new");
    EXPECT_TRUE(FileBytes() == old + Stored(kLinePrefix + "[INFO]new"));
  }
  EXPECT_EQ(std::filesystem::directory_iterator(LogFile().parent_path())->path(), LogFile());  // no leftovers
}

TEST_F(LogTest, ALogThatCannotBeWrittenNeverFailsItsCaller) {
  // A folder that does not exist, an empty path.
  for (const std::string& path : {install_.Folder() + "missing\\log.dat", std::string()}) {
    SetItem(storekeys::kLogCfgLogPath, path);
    LogError("lost");
    LogInfoAt("lost", "Step");
  }
  EXPECT_FALSE(std::filesystem::exists(install_.Path("missing")));
  EXPECT_FALSE(std::filesystem::exists(LogFile()));

  // A file that cannot be opened or written this once; the next line is written.
  SetItem(storekeys::kLogCfgLogPath, LogPath());
  for (platform::FileStep step : {platform::FileStep::kOpen, platform::FileStep::kWrite}) {
    testsupport::FileFault fault(step, EACCES);
    LogError("lost");
  }
  LogError("kept");
  EXPECT_EQ(Lines(), std::vector<std::string>{kLinePrefix + "[ERROR]kept"});

  // A folder without write permission (the superuser writes anyway).
  if (geteuid() != 0) {
    std::filesystem::remove(LogFile());
    std::filesystem::permissions(LogFile().parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    LogError("lost");
    std::filesystem::permissions(LogFile().parent_path(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(std::filesystem::exists(LogFile()));
  }
}

TEST_F(LogTest, WithoutTheStoreOrItsConfigurationTheLineIsLost) {
  StoreResetMap(storekeys::kBaseLogCfg);  // an empty map: no path
  LogError("lost");
  ResetStoreLibraryForTests();  // the store is not loaded
  LogError("lost");
  LogInfoAt("lost", "Step");
  EXPECT_FALSE(std::filesystem::exists(LogFile()));
}

TEST(LogTrimPointTest, CutsAfterTheFirstLineEndPastTheMiddleOfTheLimitOrLaterWhenThatKeepsTooMuch) {
  struct Case {
    const char* contents;
    uint32_t maxSize;
    size_t point;
  };
  constexpr size_t kNone = std::string_view::npos;
  const Case cases[] = {
      {"aa\r\nbb\r\ncc\r\n", 12, kNone},  // not over the limit
      {"aa\r\nbb\r\ncc\r\n", 10, 8},      // from 5: the CR LF closing "bb"
      {"aa\r\nbb\r\ncc\r\n", 4, 8},       // from 2 the cut would keep 8 bytes: the newest line that fits
      {"aa\r\nbb\r\ncc\r\n", 0, 4},       // no line fits in 0 bytes: the first line goes
      {"aa\r\nbb\r\ncc\r\n", 6, 8},         // a CR LF straddling the middle does not count
      {"aa\r\nbb\r\ncc\r\ndd\r\n", 9, 8},   // from 4: the 8 bytes after "bb" fit in 9
      {"aa\r\nbb\r\ncc\r\ndd\r\n", 17, kNone},
      {"aa\r\nbbbbbbbbbb\r\n", 8, kNone},  // only the last line's CR LF lies past the middle
      {"aa\r\nbb", 0, 4},                  // a last line without CR LF is kept
      {"aaaaaaaa", 0, kNone},              // no line break
      {"aa\rbb\rcc\r\n", 0, kNone},        // lone CRs are no line ends
      {"aa\r", 0, kNone},
      {"\r\n\r\n", 0, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logfile::TrimPoint(c.contents, c.maxSize), c.point) << c.contents << " / " << c.maxSize;
  }
}

TEST(LogTrimPointTest, ALastLineBeyondTheReachIsNotKept) {
  const std::string lines = "aa\r\n" + std::string(3000, 'b') + "\r\n";
  struct Case {
    std::string contents;
    size_t point;
  };
  const Case cases[] = {
      {lines + std::string(60000, 'x') + "\r\n", lines.size()},  // within the reach: kept alone
      {lines + std::string(100000, 'x') + "\r\n", lines.size() + 100002},
      {lines + std::string(100000, 'x'), lines.size() + 100000},  // no CR LF at its end either
      {std::string(200000, '\0'), 200000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(logfile::TrimPoint(c.contents, 0x1000), c.point) << c.contents.size();
  }
}

}  // namespace
}  // namespace logtest
