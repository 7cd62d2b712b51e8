/*
 * Thin wrappers that hand a message, caption and owner window straight to the platform's message
 * box.
 */
#include "util/msgbox.h"

#include "platform/ui.h"

int MsgBox(const std::string& message, platform::HWND owner, const std::string& caption) {
  return platform::MessageBox(owner, message.c_str(), caption.c_str(), platform::MB_OK);
}

// Differs from MsgBox only in passing the error-icon flag instead of MB_OK.
int ErrBox(const std::string& message, platform::HWND owner, const std::string& caption) {
  return platform::MessageBox(owner, message.c_str(), caption.c_str(), platform::MB_ICONHAND);
}
