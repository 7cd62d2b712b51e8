#include "sysinfo/threadobjects.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// Every block made, in the order of making. Blocks are never freed, so that a thread's pointer
// to its block stays good after a release at unload; the list itself is never destroyed, as the
// release at unload may run after the library's static objects are gone.
struct Blocks {
  std::mutex mutex;
  std::vector<ThreadObjects*> all;
};

Blocks& TheBlocks() {
  static Blocks* const blocks = new Blocks;
  return *blocks;
}

ThreadObjects* MakeBlock() {
  static const bool registered = (std::atexit(ReleaseEveryThreadObjects), true);
  static_cast<void>(registered);
  auto* block = new ThreadObjects;
  Blocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> lock(blocks.mutex);
  blocks.all.push_back(block);
  return block;
}

}  // namespace

void ThreadObjects::Release() {
  com.Stop();
  crypt.Stop();
  sysProperty.Stop();
  translate.Stop();
  sysInfo.Stop();
  globalVar.Stop();
  com.Delete();
  crypt.Delete();
  sysProperty.Delete();
  translate.Delete();
  sysInfo.Delete();
  globalVar.Delete();
}

bool ThreadObjects::Empty() const {
  return com.Get() == nullptr && crypt.Get() == nullptr && sysProperty.Get() == nullptr &&
         translate.Get() == nullptr && sysInfo.Get() == nullptr && globalVar.Get() == nullptr;
}

ThreadObjects& CurrentThreadObjects() {
  thread_local ThreadObjects* const block = MakeBlock();
  return *block;
}

void ReleaseEveryThreadObjects() {
  std::vector<ThreadObjects*> all;
  {
    Blocks& blocks = TheBlocks();
    std::lock_guard<std::mutex> lock(blocks.mutex);
    all = blocks.all;
  }
  for (ThreadObjects* block : all) block->Release();
}

void RegisterReleaseAtExit() { std::atexit(ReleaseEveryThreadObjects); }
