/*
 * Tests the thread primitives: a critical section that counts reentry by its holder and turns
 * other threads away, manual-reset and auto-reset events, their failures on closed handles and
 * named objects, and thread ids per thread and in a forked child. Attempts from other threads run
 * on a short-lived thread, which is joined before its result is read.
 */
#include "platform/threads.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/lasterror.h"

namespace {

using namespace platform;

// On success it leaves again, so the section's count ends as it began; the join orders the write
// of entered before the read at return.
BOOL TryFromOtherThread(CRITICAL_SECTION& section) {
  BOOL entered = FALSE;
  std::thread([&] {
    entered = TryEnterCriticalSection(&section);
    if (entered) LeaveCriticalSection(&section);
  }).join();
  return entered;
}

TEST(CriticalSectionTest, CountsReentryAndRefusesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  ASSERT_EQ(TryEnterCriticalSection(&section), TRUE);
  ASSERT_EQ(TryEnterCriticalSection(&section), TRUE);  // the holder enters again
  EXPECT_EQ(TryFromOtherThread(section), FALSE);
  LeaveCriticalSection(&section);
  // Two entries need two leaves before another thread gets in.
  EXPECT_EQ(TryFromOtherThread(section), FALSE);  // still held once
  LeaveCriticalSection(&section);
  EXPECT_EQ(TryFromOtherThread(section), TRUE);
  DeleteCriticalSection(&section);
}

TEST(EventTest, ManualAndAutomaticReset) {
  HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE automatic = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 1), WAIT_TIMEOUT);

  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_OBJECT_0);  // created set
  EXPECT_EQ(WaitForSingleObject(automatic, 0), WAIT_TIMEOUT);   // the wait cleared it
  EXPECT_EQ(CloseHandle(manual), TRUE);
  EXPECT_EQ(CloseHandle(automatic), TRUE);
}

TEST(EventTest, WakesAWaitingThread) {
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> result{1234};
  std::thread waiter([&] { result = WaitForSingleObject(stop, INFINITE); });
  // The event may be set before the waiter starts waiting; a manual-reset event stays set, so
  // either order ends with WAIT_OBJECT_0.
  SetEvent(stop);
  waiter.join();
  EXPECT_EQ(result, WAIT_OBJECT_0);
  CloseHandle(stop);
}

TEST(EventTest, ClosedAndForeignHandlesFail) {
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  CloseHandle(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetEvent(event), FALSE);
  EXPECT_EQ(CloseHandle(event), FALSE);
  // A named event is refused outright with ERROR_NOT_SUPPORTED.
  EXPECT_EQ(CreateEvent(nullptr, TRUE, FALSE, "Global\\stop"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST(ThreadIdTest, DiffersPerThreadAndIsNeverZero) {
  const DWORD mine = GetCurrentThreadId();
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, 0u);
  EXPECT_NE(other, 0u);
  EXPECT_NE(mine, other);
  EXPECT_EQ(mine, GetCurrentThreadId());
}

TEST(ThreadIdTest, AForkedChildHasItsOwnId) {
  const DWORD parent = GetCurrentThreadId();
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const DWORD id = GetCurrentThreadId();
    // _exit ends the child without running exit handlers or flushing the stdio buffers copied from
    // the parent; status 0 means the id is new and equals the child's process id.
    _exit(id != parent && id == static_cast<DWORD>(getpid()) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
