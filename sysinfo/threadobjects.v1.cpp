#include "sysinfo/threadobjects.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/threads.h"

// The C++ run-time's registration of a library's exit handlers (what its static objects use):
// a handler registered with this library's handle runs when the library is unloaded or, if it
// stays loaded, at the process's end. std::atexit would not do: a checking run-time may keep
// such a handler for the process's end, after the library's code has gone.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* library);
extern void* __dso_handle __attribute__((__visibility__("hidden")));

namespace {

void ReleaseAtUnload(void*) { ReleaseEveryThreadObjects(); }

void RegisterWithLibrary() { __cxa_atexit(ReleaseAtUnload, nullptr, &__dso_handle); }

void ReleaseAtThreadEnd(void* block);

// The calling thread's block; null until its first call, and again once the thread's end has
// freed it.
thread_local ThreadObjects* t_block = nullptr;

// Every block made, in the order of making, and the thread value whose end releases a block
// (platform's thread-end callback: a C++ thread_local object with a destructor would keep this
// library loaded for as long as its thread runs). The list goes with the library's static
// objects and frees the blocks then: it is made before the release at unload is first
// registered, so every release (registered later) runs before it. Until then a block released at
// unload stays, so that a thread's pointer to it stays good.
struct Blocks {
  std::mutex mutex;
  std::vector<ThreadObjects*> all;
  const platform::DWORD threadEnd = platform::FlsAlloc(ReleaseAtThreadEnd);
  ~Blocks() {
    if (threadEnd != platform::FLS_OUT_OF_INDEXES) platform::FlsFree(threadEnd);
    for (ThreadObjects* block : all) delete block;
  }
};

Blocks& TheBlocks() {
  static Blocks blocks;
  return blocks;
}

ThreadObjects* MakeBlock() {
  Blocks& blocks = TheBlocks();
  static const bool registered = (RegisterWithLibrary(), true);
  static_cast<void>(registered);
  auto* block = new ThreadObjects;
  {
    std::lock_guard<std::mutex> lock(blocks.mutex);
    blocks.all.push_back(block);
  }
  if (blocks.threadEnd != platform::FLS_OUT_OF_INDEXES) platform::FlsSetValue(blocks.threadEnd, block);
  return block;
}

// A thread that ends (its C++ thread_local objects gone already): its block released, which
// stops its keep-alive thread within the stop timeout, and freed. Its session at the bank is left
// to lapse. A block that the unload released is released here again (finding it empty) and freed.
void ReleaseAtThreadEnd(void* value) {
  auto* block = static_cast<ThreadObjects*>(value);
  Blocks& blocks = TheBlocks();
  {
    std::lock_guard<std::mutex> lock(blocks.mutex);
    const auto it = std::find(blocks.all.begin(), blocks.all.end(), block);
    if (it == blocks.all.end()) return;
    blocks.all.erase(it);
  }
  block->Release();
  if (t_block == block) t_block = nullptr;
  delete block;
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
  if (t_block == nullptr) t_block = MakeBlock();
  return *t_block;
}

void ReleaseEveryThreadObjects() {
  // Under the list's lock, so that a thread that ends meanwhile waits and then finds its block
  // released (no block is released on two threads at once).
  Blocks& blocks = TheBlocks();
  std::lock_guard<std::mutex> lock(blocks.mutex);
  for (ThreadObjects* block : blocks.all) block->Release();
}

void RegisterReleaseAtExit() { RegisterWithLibrary(); }
