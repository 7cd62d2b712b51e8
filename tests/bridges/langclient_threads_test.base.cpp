// The language client called on one thread while another unloads the library and loads it again,
// as the keep-alive thread or a business module may call while InitModule replaces the library.
// Also built under ThreadSanitizer (the "tsan" preset).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "bridges/dllwrapper.h"
#include "bridges/langclient.h"
#include "edition/exception.h"
#include "tests/support/langfixture.h"

namespace {

constexpr int kLanguageReloads = 100;

// Each call finds the library loaded and answers the text, or finds it unloaded and throws the
// client's refusal; none runs into a library that is going.
TEST_F(LanguageLibraryTest, ACallDuringAReloadFindsTheLibraryOrNone) {
  Load();
  // SQLite, which the language library brings in, stays loaded over the reloads, as in a host
  // whose other modules use it: each reload unloads and loads the language library alone.
  const std::unique_ptr<void, int (*)(void*)> sqlite(
      dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD),
      [](void* handle) { return handle ? dlclose(handle) : 0; });
  const std::string text = LangGetString("BAS0013", true);
  ASSERT_NE(text, "BAS0013");
  std::atomic<bool> reloaded{false};
  std::atomic<int> calls{0};
  std::atomic<int> wrong{0};
  std::thread caller([&] {
    while (!reloaded.load()) {
      try {
        if (LangGetString("BAS0013", true) != text) wrong.fetch_add(1);
      } catch (const TException& e) {
        if (e.message != "Get function address failed for GetCurrentCharset in WORDHOARD." &&
            e.message != "Get function address failed for GetString in WORDHOARD.") {
          wrong.fetch_add(1);
        }
      }
      calls.fetch_add(1);
    }
  });
  for (int i = 0; i < kLanguageReloads; ++i) {
    UnloadWordhoard();
    TDLLWrapper::LoadDLLs(kApp);
  }
  reloaded.store(true);
  caller.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_GT(calls.load(), 0);
  EXPECT_EQ(LangGetString("BAS0013", true), text);
}

}  // namespace
