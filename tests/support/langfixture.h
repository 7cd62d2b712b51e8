// A test's own installation holding the language library (bin/wordhoard.so, a copy of its own,
// so each test starts with a fresh library) and its database (wordhoard.db), loaded through the
// registry as InitModule loads it; the library's test control; the unload after each test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "bridges/dllwrapper.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/codepage.h"
#include "platform/module.h"
#include "tests/support/installation.h"

// The language library's test control (outside/wordhoard/wordhoard.h) over the loaded module.
class WordhoardControl {
 public:
  explicit WordhoardControl(platform::HMODULE module) : module_(module) {}

  void FailNext(const char* entry, int result) const {
    ASSERT_EQ(Named<WordhoardTestFailNextFn>("WordhoardTestFailNext")(entry, result), 0);
  }
  void InjectVclBuffer(const std::string& bytes) const {
    ASSERT_EQ(Named<WordhoardTestInjectVclBufferFn>("WordhoardTestInjectVclBuffer")(
                  bytes.data(), static_cast<int>(bytes.size())),
              WORDHOARD_OK);
  }
  int Calls(const char* entry) const {
    return Named<WordhoardTestCallCountFn>("WordhoardTestCallCount")(entry);
  }
  int Outstanding() const {
    return Named<WordhoardTestOutstandingBuffersFn>("WordhoardTestOutstandingBuffers")();
  }
  void SetCurrentLanguage(int codePage) const {
    ASSERT_EQ(Named<WordhoardSetCurrentLanguageFn>("SetCurrentLanguage")(codePage), WORDHOARD_OK);
  }

 private:
  template <class Fn>
  Fn* Named(const char* name) const {
    return reinterpret_cast<Fn*>(platform::GetProcAddress(module_, name));
  }

  platform::HMODULE module_;
};

class LanguageLibraryTest : public ::testing::Test {
 protected:
  static constexpr char kApp[] = "QVDemo";

  LanguageLibraryTest() : install_(kApp) { install_.WithLanguage(); }
  ~LanguageLibraryTest() override { UnloadWordhoard(); }

  // Loads the library as InitModule does; its test control.
  WordhoardControl Load() const {
    TDLLWrapper::LoadDLLs(kApp);
    return WordhoardControl(g_LibraryHandles.at(kWordhoardKey));
  }

  testsupport::Installation install_;
};

// The language library loaded at once; every buffer it hands out must be given back by the end
// of the test.
class LoadedLanguageLibraryTest : public LanguageLibraryTest {
 protected:
  LoadedLanguageLibraryTest() : lib_(Load()) {}
  void TearDown() override { EXPECT_EQ(lib_.Outstanding(), 0) << "a buffer was not given back"; }

  WordhoardControl lib_;
};

// GBK or Big5 bytes of a UTF-8 text.
inline std::string CodePageBytes(int codePage, std::string_view utf8) {
  return platform::CodePageText(static_cast<unsigned>(codePage), utf8);
}
