// The per-thread object block: independent blocks per thread, the not-initialised rule of an
// empty slot, the order of release, the release of every block at unload and of a thread's block
// at its end.
#include "sysinfo/threadobjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sysinfo/sysinfo.h"
#include "sysinfo/translate.h"
#include "tests/support/thrown.h"

namespace {

constexpr char kEmptySlotError[] = "BAS0000 System has not been inited.";

// What the recording deleters and stops saw, in order.
std::mutex recordMutex;
std::vector<std::string> record;

void Note(const std::string& what) {
  std::lock_guard<std::mutex> lock(recordMutex);
  record.push_back(what);
}

std::vector<std::string> TakeRecord() {
  std::lock_guard<std::mutex> lock(recordMutex);
  return std::exchange(record, {});
}

// Six places that stand for the slots' objects: the block neither reads nor writes an object,
// it only hands it to its stop (as a reference) and its deleter, which here note the slot. Each
// place is aligned as any object may need.
constexpr size_t kTokenSize = alignof(std::max_align_t);
alignas(std::max_align_t) char tokens[6][kTokenSize];

template <class T>
T* Token(int slot) {
  return reinterpret_cast<T*>(tokens[slot]);
}

template <class T>
void NoteDelete(T* object) {
  Note("delete " + std::to_string((reinterpret_cast<char*>(object) - tokens[0]) / kTokenSize));
}

// Fills every slot with a token; slot 5 also has a stop, as the session record's keep-alive
// thread has.
void FillWithTokens(ThreadObjects& block) {
  block.com.Reset(Token<TQVCom>(0), NoteDelete<TQVCom>);
  block.crypt.Reset(Token<TQVCrypt>(1), NoteDelete<TQVCrypt>);
  block.sysProperty.Reset(Token<TSysProperty>(2), NoteDelete<TSysProperty>);
  block.translate.Reset(Token<TTranslate>(3), NoteDelete<TTranslate>);
  block.sysInfo.Reset(Token<SysInfo>(4), NoteDelete<SysInfo>);
  block.globalVar.Reset(Token<TGlobalVar>(5), NoteDelete<TGlobalVar>, [](TGlobalVar&) { Note("stop 5"); });
}

class ThreadObjectsTest : public ::testing::Test {
 protected:
  ThreadObjectsTest() { TakeRecord(); }
  ~ThreadObjectsTest() override { CurrentThreadObjects().Release(); }
};

TEST_F(ThreadObjectsTest, ReleaseStopsFirstThenDeletesInSlotOrder) {
  ThreadObjects& block = CurrentThreadObjects();
  FillWithTokens(block);
  EXPECT_FALSE(block.Empty());
  block.Release();
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"stop 5", "delete 0", "delete 1", "delete 2", "delete 3",
                                                    "delete 4", "delete 5"}));
  EXPECT_TRUE(block.Empty());
  block.Release();  // an empty block: nothing to do
  EXPECT_TRUE(TakeRecord().empty());
}

TEST_F(ThreadObjectsTest, AnEmptySlotRaisesAndAFilledOneGivesItsObject) {
  ThreadObjects& block = CurrentThreadObjects();
  EXPECT_EQ(block.translate.Get(), nullptr);
  EXPECT_EQ(testsupport::Thrown([&] { block.translate.Required(); }), kEmptySlotError);
  EXPECT_EQ(testsupport::Thrown([&] { block.sysInfo.Required(); }), kEmptySlotError);

  auto translate = std::make_unique<TTranslate>();
  TTranslate* held = translate.get();
  block.translate.Reset(std::move(translate));
  EXPECT_EQ(&CurrentThreadObjects().translate.Required(), held);
  EXPECT_EQ(&block, &CurrentThreadObjects());

  // Storing again replaces the object: the old one is stopped and deleted first.
  block.globalVar.Reset(Token<TGlobalVar>(5), NoteDelete<TGlobalVar>, [](TGlobalVar&) { Note("stop 5"); });
  block.globalVar.Reset(Token<TGlobalVar>(4), NoteDelete<TGlobalVar>);
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"stop 5", "delete 5"}));
  block.globalVar.Delete();
  EXPECT_EQ(TakeRecord(), std::vector<std::string>{"delete 4"});
}

TEST_F(ThreadObjectsTest, EachThreadHasABlockOfItsOwn) {
  ThreadObjects& mine = CurrentThreadObjects();
  mine.translate.Reset(std::make_unique<TTranslate>());
  mine.translate.Required().languageName = "English";

  std::string otherBefore;
  std::string otherOwn;
  const ThreadObjects* otherBlock = nullptr;
  std::thread other([&] {
    ThreadObjects& block = CurrentThreadObjects();
    otherBlock = &block;
    otherBefore = testsupport::Thrown([&] { block.translate.Required(); });
    block.translate.Reset(std::make_unique<TTranslate>());
    otherOwn = block.translate.Required().languageName;
    block.Release();
  });
  other.join();

  EXPECT_NE(otherBlock, &mine);
  EXPECT_EQ(otherBefore, kEmptySlotError);
  EXPECT_EQ(otherOwn, "Simplified Chinese");
  // The other thread's release left this block as it was.
  EXPECT_EQ(mine.translate.Required().languageName, "English");
}

TEST_F(ThreadObjectsTest, UnloadReleasesTheBlocksOfEveryThread) {
  FillWithTokens(CurrentThreadObjects());
  // A thread that fills its block and runs on without releasing it: its block lives on.
  std::promise<void> filled;
  std::promise<void> unloaded;
  std::thread other([&] {
    CurrentThreadObjects().sysInfo.Reset(Token<SysInfo>(4), NoteDelete<SysInfo>);
    filled.set_value();
    unloaded.get_future().wait();
  });
  filled.get_future().wait();
  EXPECT_TRUE(TakeRecord().empty());

  ReleaseEveryThreadObjects();
  const std::vector<std::string> seen = TakeRecord();
  unloaded.set_value();
  other.join();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "delete 4"), 2);
  EXPECT_EQ(seen.size(), 8u);  // this block's stop and six deletions, the other's one
  EXPECT_TRUE(CurrentThreadObjects().Empty());
  EXPECT_TRUE(TakeRecord().empty());  // the other's end found its block released
}

// A thread that ends with its block filled: the block is released on that thread (its stop, then
// its objects in slot order), and the thread's next block would be a new one.
TEST_F(ThreadObjectsTest, AThreadThatEndsHasItsBlockReleased) {
  std::thread other([] { FillWithTokens(CurrentThreadObjects()); });
  other.join();
  EXPECT_EQ(TakeRecord(), (std::vector<std::string>{"stop 5", "delete 0", "delete 1", "delete 2", "delete 3",
                                                    "delete 4", "delete 5"}));
}

}  // namespace
