// QVBaseV1 as a host runs it session after session: every InitModule frees the QVCrypt and QVCom
// of the one before and loads them afresh. The process's heap stays as it is after a warm-up,
// however many sessions follow: no library leaves an exit handler per load (the C library keeps
// every one it was given, even of a library gone, while one given later stays).
//
// The program links QVBaseV1 alone, as a host does, so that nothing else holds the outside
// libraries loaded between two sessions.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "outside/qvcom/testcontrol.h"
#include "platform/module.h"
#include "session/qvbase_api.h"
#include "tests/support/installation.h"
#include "tests/support/sanitizers.h"

// A sanitizer's allocator gives no heap figure: there the sessions still run, fewer of them, and
// its leak check at the process's end finds what an unload left behind.
constexpr bool kHeapFigure = !testsupport::kSanitizerAllocator;

namespace {

using FreeBufferFn = int (*)(void*, char*);

// The outside libraries' test control, bound by name through the handles InitModule answers.
struct Loaded {
  int (*cryptCallCount)(int) = nullptr;
  int (*cryptOutstanding)() = nullptr;
  decltype(&QVComTestCallCount) comCallCount = nullptr;
  decltype(&QVComTestHeldCalls) comHeldCalls = nullptr;
  decltype(&QVComTestOutstandingBuffers) comOutstanding = nullptr;
};

// The handle after "NAME=" in InitModule's result list.
platform::HMODULE HandleIn(const std::string& list, const std::string& name) {
  const size_t at = list.find(name + "=");
  if (at == std::string::npos) return nullptr;
  return reinterpret_cast<platform::HMODULE>(
      static_cast<intptr_t>(std::stoll(list.substr(at + name.size() + 1))));
}

template <class F>
void Bind(platform::HMODULE module, const char* name, F& entry) {
  entry = reinterpret_cast<F>(platform::GetProcAddress(module, name));
  ASSERT_NE(entry, nullptr) << name;
}

// The bytes the program holds from the heap (small blocks and mapped ones).
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

class SessionCycles : public ::testing::Test {
 protected:
  SessionCycles() : install_("QVDemo") {
    install_.WithCrypt().WithComm().WithReferenceFiles().Set("User", {}).Set("Other", {});
  }
  // A refused InitModule releases the last session's objects, the outside libraries with them.
  ~SessionCycles() override {
    char err[QVBASE_ERR_SIZE] = "";
    char* out = nullptr;
    int outLen = 0;
    EXPECT_NE(InitModule("CONTYP=1", &out, &outLen, err), 0);
  }

  // InitModule, the outside libraries' states each used once (as a session does, each entry
  // point's first call making them), then Logout (no one is logged in: -4).
  void Cycle() {
    char err[QVBASE_ERR_SIZE] = "";
    char* out = nullptr;
    int outLen = 0;
    ASSERT_EQ(InitModule("APPNAM=QVDemo ;CONTYP=1", &out, &outLen, err), 0) << err;
    const std::string list(out, static_cast<size_t>(outLen));
    ASSERT_EQ(FreeBuffer(out, err), 0);

    Loaded loaded;
    Bind(HandleIn(list, "QVCRYPT"), "QVCryptTestCallCount", loaded.cryptCallCount);
    Bind(HandleIn(list, "QVCRYPT"), "QVCryptTestOutstandingBuffers", loaded.cryptOutstanding);
    Bind(HandleIn(list, "QVCOM"), "QVComTestCallCount", loaded.comCallCount);
    Bind(HandleIn(list, "QVCOM"), "QVComTestHeldCalls", loaded.comHeldCalls);
    Bind(HandleIn(list, "QVCOM"), "QVComTestOutstandingBuffers", loaded.comOutstanding);
    // A library kept loaded from the session before would have counted its calls too.
    ASSERT_EQ(loaded.cryptCallCount(28), 1) << "QVCrypt was not loaded afresh";
    ASSERT_EQ(loaded.comCallCount(), 0) << "QVCom was not loaded afresh";
    EXPECT_EQ(loaded.cryptOutstanding(), 0);
    EXPECT_EQ(loaded.comHeldCalls(), 0);
    EXPECT_EQ(loaded.comOutstanding(), 0);

    EXPECT_EQ(Logout(err), -4) << err;
  }

  testsupport::Installation install_;
};

TEST_F(SessionCycles, TheHeapStaysFlatOverManySessions) {
  const int warmUp = kHeapFigure ? 100 : 10;
  const int cycles = kHeapFigure ? 400 : 20;
  // A library's exit handler takes 32 bytes of the C library's list (blocks of 32 handlers):
  // one handler left per session grows the heap by some 12 KB over the cycles.
  constexpr size_t kTolerance = 4096;
  for (int i = 0; i < warmUp; ++i) {
    ASSERT_NO_FATAL_FAILURE(Cycle());
  }
  const size_t before = HeapInUse();
  for (int i = 0; i < cycles; ++i) {
    ASSERT_NO_FATAL_FAILURE(Cycle());
  }
  const size_t after = HeapInUse();
  if (kHeapFigure) {
    EXPECT_LE(after, before + kTolerance)
        << "grew by " << after - before << " bytes over " << cycles << " sessions";
  }
}

}  // namespace
