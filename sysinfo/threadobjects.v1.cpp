#include "sysinfo/threadobjects.h"

#include <mutex>
#include <vector>

// The C++ run-time's registration of a library's exit handlers (what its static objects use):
// a handler registered with this library's handle runs when the library is unloaded or, if it
// stays loaded, at the process's end. std::atexit would not do: a checking run-time may keep
// such a handler for the process's end, after the library's code has gone.
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* library);
extern void* __dso_handle __attribute__((__visibility__("hidden")));

namespace {

void ReleaseAtUnload(void*) { ReleaseEveryThreadObjects(); }

void RegisterWithLibrary() { __cxa_atexit(ReleaseAtUnload, nullptr, &__dso_handle); }

// Every block made, in the order of making. The list goes with the library's static objects and
// frees the blocks then: it is made before the release at unload is first registered, so every
// release (registered later) runs before it. Until then a released block stays, so that a
// thread's pointer to it stays good.
struct Blocks {
  std::mutex mutex;
  std::vector<ThreadObjects*> all;
  ~Blocks() {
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

void RegisterReleaseAtExit() { RegisterWithLibrary(); }
