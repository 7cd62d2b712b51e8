#include "util/msgbox.h"

#include "platform/codepage.h"
#include "platform/lasterror.h"

std::string GetLastErrMsg(const std::string& prefix) {
  const platform::DWORD code = platform::GetLastError();
  std::string text;
  platform::FormatMessage(platform::FORMAT_MESSAGE_ALLOCATE_BUFFER | platform::FORMAT_MESSAGE_FROM_SYSTEM |
                              platform::FORMAT_MESSAGE_IGNORE_INSERTS,
                          nullptr, code, platform::LANG_USER_DEFAULT, text);
  return prefix + platform::CodePageText(platform::kCodePageGbk, "：") + text;
}
