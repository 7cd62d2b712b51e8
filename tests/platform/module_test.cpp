/*
 * Tests the library loader built over shared objects. A Windows path text with backslashes, any
 * letter case and a .dll name loads the .so of that name, entry points are found by ordinal or by
 * name, and each handle counts its loads. A test library copied from QV_TEST_STANDIN into a
 * temporary Bin folder supplies the entry points, and a text file named Broken.so serves as a bad
 * library. Other cases cover hiding entry points, finding the file that holds an address,
 * code-page paths, and sharing across shared objects.
 */
#include "platform/module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "tests/support/codepagescope.h"
#include "tests/support/tempdir.h"

// The program's own function of a name that the stand-in library also exports.
extern "C" __attribute__((visibility("default"))) int FreeBuffer(void*) { return 1; }

namespace {

using namespace platform;
namespace fs = std::filesystem;

class ModuleTest : public ::testing::Test {
 protected:
  ModuleTest() {
    fs::create_directories(dir_.path() / "Bin");
    // Each case gets its own copy of the library under dir_, so the paths in the checks point
    // there.
    fs::copy_file(QV_TEST_STANDIN, dir_.path() / "Bin" / "QVTestLib.so");
    std::ofstream(dir_.path() / "Bin" / "Broken.so") << "not a library";
  }
  std::string PathText(const std::string& name) const { return dir_.path().string() + "\\bin\\" + name; }

  testsupport::TempDir dir_;
};

TEST_F(ModuleTest, BindsEntryPointsByOrdinalAndName) {
  // The lower-case folder and the .dll name from PathText still reach Bin/QVTestLib.so.
  HMODULE module = LoadLibraryEx(PathText("qvtestlib.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(module, nullptr) << GetLastErrorDetail();

  using Greet = int (*)(const char*, char*, int);
  auto greet = reinterpret_cast<Greet>(GetProcAddress(module, MAKEINTRESOURCE(1)));
  ASSERT_NE(greet, nullptr);
  char out[32];
  // 8 is the length of "hello qv", the text written into out.
  EXPECT_EQ(greet("qv", out, sizeof out), 8);
  EXPECT_STREQ(out, "hello qv");

  // The library's call to its own FreeBuffer stays inside it.
  using Probe = int (*)();
  auto probe = reinterpret_cast<Probe>(GetProcAddress(module, MAKEINTRESOURCE(7)));
  ASSERT_NE(probe, nullptr);
  // probe calls FreeBuffer inside the library and gets back its 2, while the program's own
  // FreeBuffer returns 1, and a lookup of the name through the module also finds the library's.
  EXPECT_EQ(probe(), 2);
  EXPECT_EQ(FreeBuffer(nullptr), 1);
  auto byName = reinterpret_cast<int (*)(void*)>(GetProcAddress(module, "FreeBuffer"));
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName(nullptr), 2);

  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(2)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  // The detail names the missing ordinal.
  EXPECT_NE(GetLastErrorDetail().find("ordinal 2"), std::string::npos) << GetLastErrorDetail();
  EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr);  // exported by a library it uses, not by it
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST_F(ModuleTest, AHiddenEntryPointIsAnsweredAsMissingUntilShownAgain) {
  HMODULE module = LoadLibrary(PathText("QVTestLib.dll").c_str());
  ASSERT_NE(module, nullptr) << GetLastErrorDetail();
  const FARPROC first = GetProcAddress(module, MAKEINTRESOURCE(1));
  const FARPROC byName = GetProcAddress(module, "FreeBuffer");
  ASSERT_NE(first, nullptr);
  // Hiding is keyed by file name and by ordinal or name, so the entry hidden in Other.so does not
  // touch this module.
  HideEntryPoint("QVTestLib.so", MAKEINTRESOURCE(1));
  HideEntryPoint("QVTestLib.so", "FreeBuffer");
  HideEntryPoint("Other.so", MAKEINTRESOURCE(7));
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_NE(GetLastErrorDetail().find("ordinal 1 is not exported"), std::string::npos) << GetLastErrorDetail();
  EXPECT_EQ(GetProcAddress(module, "FreeBuffer"), nullptr);
  EXPECT_NE(GetProcAddress(module, MAKEINTRESOURCE(7)), nullptr);  // hidden in another file only
  ShowEntryPoint("QVTestLib.so", MAKEINTRESOURCE(1));
  // Showing an entry again brings back its old address, while FreeBuffer stays hidden until it is
  // shown by itself.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCE(1)), first);
  EXPECT_EQ(GetProcAddress(module, "FreeBuffer"), nullptr);
  ShowEntryPoint("QVTestLib.so", "FreeBuffer");
  ShowEntryPoint("Other.so", MAKEINTRESOURCE(7));
  EXPECT_EQ(GetProcAddress(module, "FreeBuffer"), byName);
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST_F(ModuleTest, FindsTheFileThatHoldsAnAddress) {
  HMODULE module = LoadLibrary((dir_.path() / "Bin" / "QVTestLib.so").c_str());
  ASSERT_NE(module, nullptr) << GetLastErrorDetail();
  const auto entry = reinterpret_cast<const void*>(GetProcAddress(module, MAKEINTRESOURCE(1)));
  // The full path of the loaded file comes back with '/' separators and the real .so name.
  EXPECT_EQ(LibraryFileOf(entry), (dir_.path() / "Bin" / "QVTestLib.so").string());
  // An address inside the platform library itself is found in libqvplatform.so.
  EXPECT_EQ(fs::path(LibraryFileOf(reinterpret_cast<const void*>(&LoadLibrary))).filename(),
            "libqvplatform.so");
  EXPECT_EQ(LibraryFileOf(nullptr), "");
  static const int onTheStack = 0;
  EXPECT_NE(LibraryFileOf(&onTheStack), "") << "the program's own data";
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

// A library in a folder of Chinese characters and a space loads from the code page's text of
// its path, and the loader names its file in that text again; under a code page that cannot
// hold the folder's name the file's name is refused, never handed back mangled.
TEST_F(ModuleTest, LibraryPathsBeyondAsciiAreTextsOfTheCodePage) {
  struct Case {
    unsigned codePage;
    std::string folder;
  };
  for (const Case& c : {Case{kCodePageGbk, "组件 目录"}, Case{kCodePageBig5, "元件 目錄"}}) {
    testsupport::CodePageScope acp(c.codePage);
    fs::create_directories(dir_.path() / c.folder);
    fs::copy_file(QV_TEST_STANDIN, dir_.path() / c.folder / "QVTestLib.so");
    // The folder is named by its code-page text with backslashes, while on disk it has its UTF-8
    // name.
    const std::string folder = dir_.path().string() + "\\" + CodePageText(c.codePage, c.folder) + "\\";
    HMODULE module = LoadLibrary((folder + "qvtestlib.dll").c_str());
    ASSERT_NE(module, nullptr) << GetLastErrorDetail();
    const auto entry = reinterpret_cast<const void*>(GetProcAddress(module, MAKEINTRESOURCE(1)));
    const std::string file = LibraryFileOf(entry);
    EXPECT_EQ(file, dir_.path().string() + "/" + CodePageText(c.codePage, c.folder) + "/QVTestLib.so");
    {
      testsupport::CodePageScope us(kCodePageUs);
      // Clearing the error first means the check below sees only what LibraryFileOf left.
      SetLastError(0);
      EXPECT_EQ(LibraryFileOf(entry), "");
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
    EXPECT_EQ(FreeLibrary(module), TRUE);
  }
}

TEST_F(ModuleTest, CountsLoadsAndRefusesUnknownHandles) {
  HMODULE first = LoadLibrary(PathText("QVTestLib.dll").c_str());
  HMODULE second = LoadLibrary(PathText("QVTestLib.dll").c_str());
  ASSERT_NE(first, nullptr);
  // A second load of the same file gives the same handle and one more count: the first FreeLibrary
  // leaves the module usable, the second unloads it, and a third fails.
  EXPECT_EQ(first, second);
  EXPECT_EQ(FreeLibrary(first), TRUE);
  EXPECT_NE(GetProcAddress(first, MAKEINTRESOURCE(1)), nullptr);  // still loaded once
  EXPECT_EQ(FreeLibrary(second), TRUE);
  EXPECT_EQ(FreeLibrary(first), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(GetProcAddress(first, MAKEINTRESOURCE(1)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// One platform per process: a module loaded through one shared object is known to another, and
// a last error set in a stand-in is the caller's.
TEST_F(ModuleTest, ModulesAndLastErrorAreSharedWithTheStandIn) {
  HMODULE module = LoadLibrary(PathText("QVTestLib.dll").c_str());
  ASSERT_NE(module, nullptr) << GetLastErrorDetail();
  using ProcOf = FARPROC (*)(HMODULE, const char*);
  auto procOf = reinterpret_cast<ProcOf>(GetProcAddress(module, MAKEINTRESOURCE(8)));
  ASSERT_NE(procOf, nullptr);
  // Ordinal 8 is the library's own call to GetProcAddress, and its answer matching this one shows
  // that both sides use one module table.
  EXPECT_EQ(procOf(module, MAKEINTRESOURCE(1)), GetProcAddress(module, MAKEINTRESOURCE(1)));

  using Load = HMODULE (*)(const char*);
  auto load = reinterpret_cast<Load>(GetProcAddress(module, MAKEINTRESOURCE(9)));
  ASSERT_NE(load, nullptr);
  HMODULE loadedThere = load(PathText("QVTestLib.dll").c_str());
  // A load made inside the library returns the handle loaded here, and its count is released from
  // this side.
  EXPECT_EQ(loadedThere, module);
  EXPECT_NE(GetProcAddress(loadedThere, MAKEINTRESOURCE(7)), nullptr);
  EXPECT_EQ(FreeLibrary(loadedThere), TRUE);  // the stand-in's load, released here

  using Fail = void (*)(DWORD);
  auto fail = reinterpret_cast<Fail>(GetProcAddress(module, MAKEINTRESOURCE(10)));
  ASSERT_NE(fail, nullptr);
  // The error is cleared first, so ERROR_DISK_FULL can only come from the library's call.
  SetLastError(ERROR_SUCCESS);
  fail(ERROR_DISK_FULL);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(GetLastErrorDetail(), "set by the stand-in");
  EXPECT_EQ(FreeLibrary(module), TRUE);
}

TEST_F(ModuleTest, BadLibraryFilesGiveClearErrors) {
  struct Case {
    std::string path;
    DWORD flags;
    LONG error;
  };
  // A folder gives ERROR_BAD_EXE_FORMAT just as a text file does, a relative path gives
  // ERROR_BAD_PATHNAME, and flags of 2 give ERROR_INVALID_PARAMETER.
  const Case cases[] = {
      {PathText("Broken.dll"), 0, ERROR_BAD_EXE_FORMAT},
      {PathText("Missing.dll"), 0, ERROR_MOD_NOT_FOUND},
      {dir_.path().string() + "\\Bin", 0, ERROR_BAD_EXE_FORMAT},
      {"bin\\QVTestLib.dll", 0, ERROR_BAD_PATHNAME},
      {"", 0, ERROR_INVALID_PARAMETER},
      {PathText("QVTestLib.dll"), 2, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LoadLibraryEx(c.path.c_str(), nullptr, c.flags), nullptr) << c.path;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.error)) << c.path << ": " << GetLastErrorDetail();
  }
  LoadLibrary(PathText("Broken.dll").c_str());
  // The detail names the real file, Broken.so, rather than the .dll text that was asked for.
  EXPECT_NE(GetLastErrorDetail().find("Broken.so"), std::string::npos) << GetLastErrorDetail();
}

}  // namespace
