#include "platform/filelock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/lasterror.h"
#include "tests/support/envscope.h"
#include "tests/support/lockholder.h"
#include "tests/support/signalstorm.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// Whether another open of the file finds its lock taken.
bool LockedElsewhere(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return taken;
}

// Under a signal every millisecond (a handler without SA_RESTART), a wait for a lock that another
// process holds ends with the lock, once that process lets it go, or with the refusal once the
// lock has stayed taken for the whole wait while the file did not change; a holder that keeps
// changing the file (taking turns with others at a busy lock) is waited for. Never is a lock
// taken for held while the other still has it.
TEST(FileLockTest, AWaitEndsWithTheLockOrItsRefusalWhateverSignalsCome) {
  testsupport::TempDir dir;
  const std::string file = dir.File("shared");
  constexpr int kWaitMs = 100;
  struct Case {
    int letGoAfterMs;  // -1: the other process keeps the lock
    bool changing;     // whether the file changes every 20 ms until then
    bool held;
  };
  for (const Case c : {Case{-1, false, false}, Case{50, false, true}, Case{200, true, true}}) {
    SCOPED_TRACE(c.letGoAfterMs);
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    auto holder = std::make_unique<testsupport::LockHolder>(file);
    std::thread letGo;
    if (c.letGoAfterMs >= 0) {
      letGo = std::thread([&holder, &file, c] {
        const Clock::time_point end = Clock::now() + std::chrono::milliseconds(c.letGoAfterMs);
        while (Clock::now() < end) {
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (c.changing) std::ofstream(file, std::ios::app) << "x";
        }
        holder.reset();
      });
    }
    const long signalsBefore = testsupport::SignalStorm::Count();
    const Clock::time_point start = Clock::now();
    bool held = false;
    {
      testsupport::SignalStorm storm;
      held = LockExclusive(fd, file, kWaitMs);
    }
    const auto waited = Clock::now() - start;
    if (letGo.joinable()) letGo.join();
    EXPECT_GT(testsupport::SignalStorm::Count(), signalsBefore);
    EXPECT_EQ(held, c.held);
    if (held) {
      EXPECT_TRUE(LockedElsewhere(file));
      EXPECT_GE(waited, std::chrono::milliseconds(c.letGoAfterMs));
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
      EXPECT_GE(waited, std::chrono::milliseconds(kWaitMs));
    }
    holder.reset();
    close(fd);
  }
}

TEST(FileLockTest, AFolderLockTellsAMissingFolderFromOneAnotherProcessKeeps) {
  testsupport::TempDir dir;
  {
    const FolderLock lock(dir.File("missing"), 0);
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.Error(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  }
  {
    const FolderLock lock(dir.path(), 0);
    EXPECT_TRUE(lock.Held());
    EXPECT_TRUE(LockedElsewhere(dir.path()));
  }
  EXPECT_FALSE(LockedElsewhere(dir.path()));  // given back
  const testsupport::LockHolder holder(dir.path());
  const FolderLock lock(dir.path(), 20);
  EXPECT_FALSE(lock.Held());
  EXPECT_EQ(lock.Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST(FileLockTest, TheWaitComesFromTheEnvironmentOrIsTheConstant) {
  const struct {
    const char* value;
    DWORD wait;
  } cases[] = {{nullptr, kFileLockWaitMs}, {"150", 150}, {"0", 0}, {"", kFileLockWaitMs}, {"1s", kFileLockWaitMs}};
  for (const auto& c : cases) {
    testsupport::EnvScope setting("QV_FILE_LOCK_WAIT", c.value);
    EXPECT_EQ(FileLockWait(), c.wait) << (c.value == nullptr ? "unset" : c.value);
  }
}

}  // namespace
