/*
 * Turns the calling thread's last error code into the system's text, which is either shown in an
 * error box or appended to a caller's prefix after a full-width colon.
 */
#include "util/msgbox.h"

#include "platform/codepage.h"
#include "platform/lasterror.h"
#include "platform/ui.h"

namespace {

// The system's text for the calling thread's last error, or empty.
std::string LastErrorText() {
  // Taken first, before any other call can replace the last error.
  const platform::DWORD code = platform::GetLastError();
  std::string text;
  platform::FormatMessage(platform::FORMAT_MESSAGE_ALLOCATE_BUFFER | platform::FORMAT_MESSAGE_FROM_SYSTEM |
                              platform::FORMAT_MESSAGE_IGNORE_INSERTS,
                          nullptr, code, platform::LANG_USER_DEFAULT, text);
  return text;
}

}  // namespace

void ShowLastError() {
  platform::MessageBox(nullptr, LastErrorText().c_str(), "Error", platform::MB_ICONHAND);
}

std::string GetLastErrMsg(const std::string& prefix) {
  return prefix + platform::GbkText("：") + LastErrorText();
}
