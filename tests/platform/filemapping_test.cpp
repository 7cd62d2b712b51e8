/*
 * Tests named shared blocks made by CreateFileMapping over INVALID_HANDLE_VALUE, where
 * GetLastError is the only sign of whether a call made a new zeroed block or opened one already
 * held. The fixture points XDG_RUNTIME_DIR at a fresh temporary folder, and the marker files
 * appear under it. The cases cover two holders in one process, a holder in a killed child process,
 * how names are kept inside the folder, and the arguments that are refused.
 */
#include "platform/filemapping.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/lasterror.h"
#include "tests/support/envscope.h"
#include "tests/support/tempdir.h"

namespace {

using namespace platform;

constexpr DWORD kBlock = 128;

// Runs each case with the markers in a folder of its own.
class MarkerTest : public ::testing::Test {
 protected:
  // dir_ is declared before runtime_, so it is built first and its path already exists when it is
  // handed to the environment here.
  MarkerTest() : runtime_("XDG_RUNTIME_DIR", dir_.path().c_str()) {}

  // Creates the marker as the single-instance check does; the last error tells who holds it.
  static HANDLE Create(const char* name) {
    return CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlock, name);
  }
  static std::string Read(HANDLE mapping) {
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    // A size of 0 maps the whole block, and the text is read up to its first NUL, which a new
    // block has at byte 0.
    if (view == nullptr) return "<no view>";
    std::string text(static_cast<const char*>(view));
    UnmapViewOfFile(view);
    return text;
  }
  static void Write(HANDLE mapping, const char* text) {
    void* view = MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    ASSERT_NE(view, nullptr) << GetLastErrorDetail();
    // The text and its NUL must fit in the kBlock bytes of the block.
    std::strcpy(static_cast<char*>(view), text);
    EXPECT_EQ(UnmapViewOfFile(view), TRUE);
  }

  testsupport::TempDir dir_;
  testsupport::EnvScope runtime_;
};

TEST_F(MarkerTest, SecondHolderInTheProcessFindsTheFirst) {
  HANDLE first = Create("QVBase");
  ASSERT_NE(first, nullptr) << GetLastErrorDetail();
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  Write(first, "instance one");

  HANDLE second = Create("QVBase");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Read(second), "instance one");
  CloseHandle(second);
  EXPECT_EQ(Read(first), "instance one");

  // Once both handles are closed the name is free again, so the next Create makes a fresh block
  // and reports ERROR_SUCCESS.
  CloseHandle(first);
  HANDLE third = Create("QVBase");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(Read(third), "");  // a new block starts zeroed
  CloseHandle(third);
}

TEST_F(MarkerTest, TheKernelReleasesTheMarkerOfAnEndedProcess) {
  int ready[2];
  // The pipe holds the parent back until the child has made and filled the marker.
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE mine = Create("Host");
    // The forked copy leaves through _exit, so none of the test runner's exit handlers run in it.
    if (mine == nullptr || GetLastError() != ERROR_SUCCESS) _exit(1);
    void* view = MapViewOfFile(mine, FILE_MAP_WRITE, 0, 0, 0);
    std::strcpy(static_cast<char*>(view), "child");
    if (write(ready[1], "x", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  HANDLE other = Create("Host");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_EQ(Read(other), "child");
  // The parent closes its own handle before the kill, so after that only the child holds the
  // marker.
  CloseHandle(other);

  // SIGKILL lets no cleanup run in the child, yet the next Create still reports ERROR_SUCCESS.
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  HANDLE mine = Create("Host");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(mine);
}

TEST_F(MarkerTest, NamesStayInsideTheFolderAndBadArgumentsFail) {
  // The dots and both kinds of slash end up escaped in a single marker file one folder down, so
  // nothing is made outside dir_.
  HANDLE odd = Create("..\\..//etc/passwd");
  ASSERT_NE(odd, nullptr);
  CloseHandle(odd);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
    names.push_back(entry.path().lexically_relative(dir_.path()).string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names,
            (std::vector<std::string>{"quorvane", "quorvane/%2E%2E%5C%2E%2E%2F%2Fetc%2Fpasswd.marker"}));

  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBlock, ""), nullptr);
  EXPECT_EQ(CreateFileMapping(nullptr, nullptr, PAGE_READWRITE, 0, kBlock, "x"), nullptr);
  EXPECT_EQ(CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 0, "x"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HANDLE mapping = Create("x");
  // A view one byte larger than the 128-byte block is refused.
  EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, kBlock + 1), nullptr);
  CloseHandle(mapping);
  int local = 0;
  EXPECT_EQ(UnmapViewOfFile(&local), FALSE);
}

}  // namespace
