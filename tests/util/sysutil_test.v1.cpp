// The single-instance marker.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/filemapping.h"
#include "platform/lasterror.h"
#include "tests/support/envscope.h"
#include "tests/support/tempdir.h"
#include "util/sysutil.h"

namespace {

using platform::HANDLE;

class MutexRunningTest : public ::testing::Test {
 protected:
  // dir_ is declared before runtime_, so the directory exists before its path is put into
  // XDG_RUNTIME_DIR, and the variable is scoped to each test.
  MutexRunningTest() : runtime_("XDG_RUNTIME_DIR", dir_.path().c_str()) {}

  // The text in the marker of that name, read as a second instance would.
  static std::string MarkerText(const char* name) {
    HANDLE other = platform::CreateFileMapping(platform::INVALID_HANDLE_VALUE, nullptr,
                                               platform::PAGE_READWRITE, 0, sysutil::kMarkerSize, name);
    if (other == nullptr) return "<none>";
    std::string text;
    // The text is read up to its first NUL, so a stored text ends at a NUL byte.
    if (void* view = platform::MapViewOfFile(other, platform::FILE_MAP_READ, 0, 0, 0)) {
      text = static_cast<const char*>(view);
      platform::UnmapViewOfFile(view);
    }
    platform::CloseHandle(other);
    return text;
  }

  testsupport::TempDir dir_;
  testsupport::EnvScope runtime_;
};

TEST_F(MutexRunningTest, TheFirstInstanceHoldsTheMarkerUntilItLetsGo) {
  HANDLE first = nullptr;
  ASSERT_TRUE(MutexRunning(first, "instance one", true, "QVClient"));
  EXPECT_NE(first, nullptr);

  HANDLE second = nullptr;
  // A second claim on a held name fails, leaves the handle null and keeps the first instance's
  // text.
  EXPECT_FALSE(MutexRunning(second, "instance two", true, "QVClient"));
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(MarkerText("QVClient"), "instance one");

  // Passing false lets go of the marker and nulls the handle; after that, a new instance can claim
  // the name and write its own text.
  EXPECT_TRUE(MutexRunning(first, "", false, "QVClient"));
  EXPECT_EQ(first, nullptr);
  EXPECT_TRUE(MutexRunning(second, "instance two", true, "QVClient"));
  EXPECT_EQ(MarkerText("QVClient"), "instance two");
  MutexRunning(second, "", false, "QVClient");
}

TEST_F(MutexRunningTest, ASecondProcessFindsTheMarker) {
  HANDLE marker = nullptr;
  ASSERT_TRUE(MutexRunning(marker, "pid text", true, "QVClientProcess"));
  // The forked child claims the same name anew; exit code 1 would mean it was let in, 0 that it
  // was told another instance holds the marker.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HANDLE other = nullptr;
    _exit(MutexRunning(other, "child", true, "QVClientProcess") ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // the child was told another instance runs
  EXPECT_EQ(MarkerText("QVClientProcess"), "pid text");
  MutexRunning(marker, "", false, "QVClientProcess");
}

TEST_F(MutexRunningTest, ALongTextIsCutToWholeCharactersThatFit) {
  struct Case {
    std::string text;
    std::string stored;
  };
  const std::string gbk = "\xD6\xD0";  // 中
  // 200 letters keep 127 bytes. A two-byte character at bytes 127 and 128 does not fit whole and
  // is dropped, while one at bytes 126 and 127 fits. An embedded NUL ends the text.
  const Case cases[] = {
      {std::string(200, 'a'), std::string(127, 'a')},
      {std::string(126, 'a') + gbk, std::string(126, 'a')},
      {std::string(125, 'a') + gbk + "b", std::string(125, 'a') + gbk},
      {std::string("ab\0cd", 5), "ab"},
  };
  for (const Case& c : cases) {
    HANDLE marker = nullptr;
    ASSERT_TRUE(MutexRunning(marker, c.text, true, "QVLong"));
    EXPECT_EQ(MarkerText("QVLong"), c.stored);
    MutexRunning(marker, "", false, "QVLong");
  }
}

TEST_F(MutexRunningTest, AMarkerThatCannotBeMadeAnswersFalse) {
  // With a non-null handle and an empty name the call fails and still sets the handle to null.
  HANDLE marker = reinterpret_cast<HANDLE>(uintptr_t{1});
  EXPECT_FALSE(MutexRunning(marker, "text", true, ""));
  EXPECT_EQ(marker, nullptr);
}

}  // namespace
