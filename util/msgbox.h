// Message boxes and the system's texts for the last error.
//
// QVBaseV1 exports the group; QVBase keeps MsgBox and ErrBox for its units.
#pragma once

#include <string>

#include "edition/export.h"
#include "platform/wintypes.h"

// Shows the message with the caption in a modal box with an OK button over the owner window
// (none when null); returns the button pressed.
QV_V1_API int MsgBox(const std::string& message, platform::HWND owner, const std::string& caption);
// The same box with the error icon.
QV_V1_API int ErrBox(const std::string& message, platform::HWND owner, const std::string& caption);

#if QV_EDITION_V1
// Shows the system's text for the calling thread's last error in a box without owner, with the
// caption "Error" and the error icon.
QV_V1_API void ShowLastError();

// prefix + a full-width colon (GBK A3 BA) + the system's text for the calling thread's last
// error, as the system gives it (with its closing CR LF); only the prefix and the colon when
// the code has no text.
QV_V1_API std::string GetLastErrMsg(const std::string& prefix);
#endif
