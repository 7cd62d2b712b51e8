#include "vcl/thread.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>

#include "platform/threads.h"

namespace {

using namespace vcl;

// Runs until terminated or released; counts its passes.
class TWorker : public TThread {
  VCL_CLASS(TWorker, TThread)
  explicit TWorker(std::atomic<int>* alive = nullptr) : alive_(alive) {
    if (alive_ != nullptr) ++*alive_;
  }
  ~TWorker() override {
    if (alive_ != nullptr) --*alive_;
  }
  std::atomic<bool> release{false};
  std::atomic<bool> fail{false};
  std::atomic<int> passes{0};

 protected:
  void Execute() override {
    while (!Terminated() && !release) {
      ++passes;
      platform::Sleep(1);
    }
    if (fail) throw std::runtime_error("keep-alive failed");
  }

 private:
  std::atomic<int>* alive_;
};

TEST(ThreadTest, MadeSuspendedStartedByResumeJoinedWithABound) {
  TWorker worker;
  EXPECT_TRUE(worker.Suspended());
  EXPECT_FALSE(worker.WaitFor(20));  // not started: nothing to wait for
  EXPECT_EQ(worker.passes, 0);
  worker.Resume();
  worker.Resume();  // nothing more
  EXPECT_FALSE(worker.Suspended());
  EXPECT_FALSE(worker.WaitFor(20));  // still running: the bounded wait gives up
  EXPECT_EQ(platform::WaitForSingleObject(worker.Handle(), 0), platform::WAIT_TIMEOUT);
  worker.Terminate();
  EXPECT_TRUE(worker.WaitFor(platform::INFINITE));
  EXPECT_EQ(platform::WaitForSingleObject(worker.Handle(), 0), platform::WAIT_OBJECT_0);
  EXPECT_TRUE(worker.Finished());
  EXPECT_NE(worker.ThreadID(), 0u);
  EXPECT_NE(worker.ThreadID(), platform::GetCurrentThreadId());
  EXPECT_EQ(worker.FatalException(), nullptr);
}

TEST(ThreadTest, DeletingARunningThreadTerminatesAndWaitsForIt) {
  auto worker = std::make_unique<TWorker>();
  worker->Resume();
  worker.reset();  // returns once Execute has seen Terminated
  SUCCEED();
}

TEST(ThreadTest, AThreadLeftToItselfFreesItselfWhenDone) {
  std::atomic<int> alive{0};
  auto* running = new TWorker(&alive);
  running->fail = true;
  running->Resume();
  EXPECT_FALSE(running->WaitFor(10));
  running->SetFreeOnTerminate(true);  // given up on: it frees itself when Execute returns
  running->release = true;
  for (int i = 0; i < 1000 && alive > 0; ++i) platform::Sleep(1);
  EXPECT_EQ(alive, 0);

  auto* finished = new TWorker(&alive);
  finished->release = true;
  finished->Resume();
  ASSERT_TRUE(finished->WaitFor(platform::INFINITE));
  finished->SetFreeOnTerminate(true);  // finished already: freed at once
  EXPECT_EQ(alive, 0);
}

// A child of fork holds a copy of a running thread's object, not its thread: the child's bounded
// wait gives up at once and deleting the copy does not wait for a thread that is not there.
TEST(ThreadTest, AForksCopyOfARunningThreadIsNeverWaitedFor) {
  auto worker = std::make_unique<TWorker>();
  worker->Resume();
  EXPECT_FALSE(worker->InAnotherProcess());
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    alarm(10);  // a wait for the thread would end here
    const auto start = std::chrono::steady_clock::now();
    const bool waited = worker->WaitFor(60000);
    worker.reset();
    const bool atOnce = std::chrono::steady_clock::now() - start < std::chrono::seconds(5);
    _exit(!waited && atOnce ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(worker->InAnotherProcess());
  EXPECT_FALSE(worker->Finished());
}

TEST(ThreadTest, AnExceptionLeavingExecuteIsKept) {
  TWorker worker;
  worker.fail = true;
  worker.release = true;
  worker.Resume();
  ASSERT_TRUE(worker.WaitFor(platform::INFINITE));
  ASSERT_NE(worker.FatalException(), nullptr);
  EXPECT_THROW(std::rethrow_exception(worker.FatalException()), std::runtime_error);
}

}  // namespace
