/*
 * Tests the per-thread last error, which carries a detail text beside its code, along with the
 * helpers that set both and return a failure value, FormatMessage, and the errno-to-code map.
 */
#include "platform/lasterror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace {

using namespace platform;

TEST(LastErrorTest, IsKeptPerThreadWithItsDetail) {
  SetLastError(ERROR_ACCESS_DENIED, "cannot open x");
  DWORD other = 1;
  // A new thread starts at error 0, so the code set here is not seen there.
  std::thread([&] { other = GetLastError(); }).join();
  EXPECT_EQ(other, 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(GetLastErrorDetail(), "cannot open x");
  // Setting ERROR_SUCCESS with no detail clears the detail as well.
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(GetLastErrorDetail(), "");
}

TEST(LastErrorTest, FailureHelpersGiveOneDetailForm) {
  // The detail is the action, then the path, then the code's system text; an empty path, as in the
  // next call, drops the path and its space, and a last argument, when given, is the value
  // returned.
  EXPECT_EQ(FailErrno<BOOL>("cannot delete", "/x/a.txt", ENOENT), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetLastErrorDetail(), "cannot delete /x/a.txt: The file does not exist.");

  EXPECT_EQ(FailErrno<DWORD>("cannot read the current folder", {}, EACCES, 7), 7u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(GetLastErrorDetail(), "cannot read the current folder: Access is refused.");

  EXPECT_EQ(Refuse<HANDLE>(ERROR_INVALID_PARAMETER, "bad protection"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(GetLastErrorDetail(), "bad protection");
}

TEST(LastErrorTest, FormatMessageGivesTheSystemText) {
  std::string text = "unchanged";
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  // Pins the combined flags to their Win32 values.
  EXPECT_EQ(flags, 0x1300u);
  const DWORD length = FormatMessage(flags, nullptr, ERROR_FILE_NOT_FOUND, LANG_USER_DEFAULT, text);
  // The text ends in CR LF, and the length counts no NUL: 24 characters plus 2.
  EXPECT_EQ(text, "The file does not exist.\r\n");
  EXPECT_EQ(length, text.size());

  text = "unchanged";
  // An unknown message id and a call with no flags each fail with their own code, and text keeps
  // its old contents.
  EXPECT_EQ(FormatMessage(flags, nullptr, 99999, LANG_USER_DEFAULT, text), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MR_MID_NOT_FOUND));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(FormatMessage(0, nullptr, ERROR_FILE_NOT_FOUND, 0, text), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(LastErrorTest, ErrnoValuesMapToCodesWithTexts) {
  for (int err :
       {ENOENT, ENOTDIR, EACCES, EEXIST, ENOSPC, ENOTEMPTY, ENAMETOOLONG, EFBIG, EIO, EXDEV, 12345}) {
    EXPECT_FALSE(SystemErrorText(ErrorFromErrno(err)).empty()) << err;
  }
  EXPECT_EQ(ErrorFromErrno(ENOENT), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(ErrorFromErrno(ENOSPC), static_cast<DWORD>(ERROR_DISK_FULL));
}

}  // namespace
