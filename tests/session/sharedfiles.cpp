/*
 * Checks that a login and logout survive each shared file's lock being held, then that an unlocked
 * login changes only the files flagged as changed by it. For each file it takes one try off the
 * card, holds that file's lock while signals arrive, and expects the configured login code, under
 * five seconds, and the file left unchanged. StateOf captures inode and bytes, so a replaced file
 * counts as changed even with identical content.
 */
#include "tests/session/sharedfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "tests/support/envscope.h"
#include "tests/support/hostapi_fixture.h"
#include "tests/support/lockholder.h"
#include "tests/support/signalstorm.h"

namespace sharedfiles_test {

namespace {

using hostapi_test::Answer;
using hostapi_test::CallErr;
using hostapi_test::CallList;
using hostapi_test::LogoutErr;

// A file as it stands: which file the path names, and its bytes.
struct FileState {
  // Stays 0 when stat fails, so two missing files compare equal.
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path) {
  FileState state;
  struct stat st;
  if (stat(path.c_str(), &st) == 0) state.inode = st.st_ino;
  std::ifstream in(path, std::ios::binary);
  state.bytes.assign(std::istreambuf_iterator<char>(in), {});
  return state;
}

// The card with one try taken.
void TakeATry(const std::string& cardFile) {
  std::ifstream in(cardFile, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const size_t tries = text.find("tries=");
  ASSERT_NE(tries, std::string::npos);
  // Rewrites from "tries=" to the line's end; with no newline after it, npos makes replace run to
  // the text's end.
  text.replace(tries, text.find('\n', tries) - tries, "tries=2");
  std::ofstream(cardFile, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

void CheckLoginCyclesWithEachLockHeld(const std::vector<SharedFile>& files, const std::string& cardFile,
                                      const char* login, const std::function<void()>& forgetLogin) {
  testsupport::EnvScope wait("QV_FILE_LOCK_WAIT", "20");
  for (const SharedFile& held : files) {
    SCOPED_TRACE(held.name);
    TakeATry(cardFile);
    const FileState before = StateOf(held.file);
    const long signalsBefore = testsupport::SignalStorm::Count();
    Answer loggedIn;
    Answer loggedOut;
    std::chrono::steady_clock::duration took{};
    {
      // The scope ends the lock and the signals before the checks, so the timing covers only login
      // and logout.
      const testsupport::LockHolder holder(held.lock);
      const testsupport::SignalStorm storm;
      const auto start = std::chrono::steady_clock::now();
      loggedIn = CallList(Login, login);
      loggedOut = CallErr(LogoutErr);
      took = std::chrono::steady_clock::now() - start;
    }
    EXPECT_GT(testsupport::SignalStorm::Count(), signalsBefore);
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(loggedIn.code, held.loginCode) << loggedIn.err;
    if (held.loginCode == 0) {
      EXPECT_EQ(loggedOut.code, 0) << loggedOut.err;
    } else {
      EXPECT_FALSE(loggedIn.err.empty());
    }
    EXPECT_TRUE(StateOf(held.file) == before);
  }

  TakeATry(cardFile);
  forgetLogin();
  std::vector<FileState> before;
  for (const SharedFile& file : files) before.push_back(StateOf(file.file));
  const Answer loggedIn = CallList(Login, login);
  ASSERT_EQ(loggedIn.code, 0) << loggedIn.err;
  EXPECT_EQ(CallErr(LogoutErr).code, 0);
  for (size_t i = 0; i < files.size(); ++i) {
    // Unchanged must be the opposite of changedByLogin: a flagged file has to differ, an unflagged
    // one has to match.
    EXPECT_NE(StateOf(files[i].file) == before[i], files[i].changedByLogin) << files[i].name;
  }
}

}  // namespace sharedfiles_test
