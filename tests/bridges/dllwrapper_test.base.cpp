/*
 * Tests TDLLWrapper::LoadDLLs and its cleanup against the WORDHOARD library, which the
 * LanguageLibraryTest fixture places in a test installation. A successful load stores one handle
 * in g_LibraryHandles under "WORDHOARD". It stores each resolved entry point in g_LibraryEntries
 * under "WORDHOARD" followed by the entry's name. UnloadWordhoard empties both maps and releases
 * the module. Each failure path is checked for its exact thrown text and for leaving both maps
 * empty, and a null name is checked not to disturb a library already loaded.
 */
#include "bridges/dllwrapper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/lasterror.h"
#include "platform/module.h"
#include "tests/support/hiddenentrypoint.h"
#include "tests/support/langfixture.h"
#include "tests/support/thrown.h"

namespace {

using testsupport::Thrown;
using LoaderTest = LanguageLibraryTest;

void ExpectNothingLoaded() {
  EXPECT_TRUE(g_LibraryHandles.empty());
  EXPECT_TRUE(g_LibraryEntries.empty());
}

TEST_F(LoaderTest, LoadsAllEntryPointsAndUnloadsThemAgain) {
  ASSERT_EQ(TDLLWrapper::LoadDLLs(kApp), 0);
  ASSERT_EQ(g_LibraryHandles.size(), 1u);
  // .at throws if the key is absent, so this also shows the handle is stored under exactly
  // "WORDHOARD".
  const platform::HMODULE module = g_LibraryHandles.at("WORDHOARD");
  ASSERT_EQ(g_LibraryEntries.size(), 19u);
  for (const char* name : kWordhoardEntryNames) {
    EXPECT_EQ(g_LibraryEntries.at(std::string("WORDHOARD") + name), platform::GetProcAddress(module, name))
        << name;
  }

  EXPECT_EQ(UnloadWordhoard(), 0);
  ExpectNothingLoaded();
  // GetProcAddress on the freed handle fails and sets ERROR_INVALID_HANDLE, which shows the module
  // was really released and not only dropped from the maps.
  EXPECT_EQ(platform::GetProcAddress(module, "GetString"), nullptr);  // released
  EXPECT_EQ(platform::GetLastError(), platform::ERROR_INVALID_HANDLE);
  EXPECT_EQ(UnloadWordhoard(), 0);  // nothing to do
}

TEST_F(LoaderTest, AFolderWithoutFinalSeparatorGetsOne) {
  std::string folder = install_.Folder();
  // Without the final separator the loader must join the path itself; the 19 entries found
  // afterwards show that the join reached the library.
  folder.pop_back();
  install_.SetInstallPath(folder.c_str());
  EXPECT_EQ(TDLLWrapper::LoadDLLs(kApp), 0);
  EXPECT_EQ(g_LibraryEntries.size(), 19u);
}

TEST_F(LoaderTest, EveryFailureHasItsTextAndLeavesNothingLoaded) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* app;
    std::string text;
  };
  // The relative form of the real folder does hold the library, so the refusal comes from the
  // path's form and not from a missing file.
  const std::string relative = std::filesystem::relative(install_.Folder()).string() + "/";
  std::optional<testsupport::HiddenEntryPoint> hidden;
  const Case cases[] = {
      {"no name", [] {}, nullptr, "appName is NULL at TDLLWrapper::LoadDLLs."},
      {"no key", [] {}, "QVNone", "can't read registry at TDLLWrapper::LoadDLLs.app:QVNone"},
      {"no InstallPath", [&] { install_.SetInstallPath(nullptr); }, kApp,
       "registry is not valid at TDLLWrapper::LoadDLLs."},
      {"empty InstallPath", [&] { install_.SetInstallPath(""); }, kApp,
       "registry is not valid at TDLLWrapper::LoadDLLs."},
      // Never a search from the working folder, even where the relative folder holds the library.
      {"relative InstallPath", [&] { install_.SetInstallPath(relative.c_str()); }, kApp,
       "registry is not valid at TDLLWrapper::LoadDLLs."},
      {"drive letter", [&] { install_.SetInstallPath("C:\\App\\"); }, kApp,
       "registry is not valid at TDLLWrapper::LoadDLLs."},
      {"library missing", [&] { std::filesystem::remove(install_.Folder() + "bin/wordhoard.so"); }, kApp,
       "Load library for WORDHOARD failed."},
      {"entry point missing", [&] { hidden.emplace("wordhoard.so", "SetCurrentLanguage"); }, kApp,
       "Get procaddress failed for: SetCurrentLanguage in WORDHOARD."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a valid path and a fresh copy of the library, since an earlier case
    // may have changed the path or removed the file.
    install_.SetInstallPath(install_.Folder().c_str());
    install_.PutFile(QV_WORDHOARD, "bin/wordhoard.so");
    c.arrange();
    EXPECT_EQ(Thrown([&] { TDLLWrapper::LoadDLLs(c.app); }), c.text);
    ExpectNothingLoaded();
    // Resetting the optional restores the hidden entry point before the next case.
    hidden.reset();
  }
}

TEST_F(LoaderTest, AMissingEntryPointReleasesTheLibrary) {
  const testsupport::HiddenEntryPoint hidden("wordhoard.so", "SetCurrentLanguage");
  const std::string path = install_.Folder() + "bin/wordhoard.so";
  EXPECT_EQ(Thrown([&] { ResolveWordhoardFunctions(path.c_str()); }),
            "Get procaddress failed for: SetCurrentLanguage in WORDHOARD.");
  ExpectNothingLoaded();
  // Had the failed load stayed, loading again would find the same module with its count raised.
  const platform::HMODULE probe = platform::LoadLibrary(path.c_str());
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(platform::FreeLibrary(probe), platform::TRUE);
  // One FreeLibrary was enough to drop the module, so its count was one and the failed
  // ResolveWordhoardFunctions kept no reference.
  EXPECT_EQ(platform::GetProcAddress(probe, "GetString"), nullptr);
}

TEST_F(LoaderTest, ANullNameLeavesALoadedLibraryAlone) {
  ASSERT_EQ(TDLLWrapper::LoadDLLs(kApp), 0);
  EXPECT_EQ(Thrown([] { TDLLWrapper::LoadDLLs(nullptr); }), "appName is NULL at TDLLWrapper::LoadDLLs.");
  // Both maps still hold the first load, so the null check throws before anything is unloaded.
  EXPECT_EQ(g_LibraryEntries.size(), 19u);
  EXPECT_EQ(g_LibraryHandles.size(), 1u);
}

}  // namespace
