// The file and folder dialogs: the open and save dialog with its filter and starting point,
// and the folder browser.
//
// Filters, multiple selections and the name a save dialog gives back are those of
// util/dialogfilter.h. Nothing throws; a cancelled or failed dialog shows in the result.
//
// QVBaseV1 exports the group; QVBase keeps OpenFileDlg for its units (with its own overwrite
// prompt).
#pragma once

#include <string>

#include "edition/export.h"
#include "platform/wintypes.h"

namespace dialogs {
// Size of the name buffer the dialog fills: a selection longer than it fails the dialog, and an
// initial path of this length or more is not put into the name field.
inline constexpr size_t kFileDialogBuffer = 1024;
}  // namespace dialogs

// Shows the save dialog (save set) or the open dialog over the owner window (none when null)
// with the filter (util/dialogfilter.h), and returns the chosen path, or an empty text when the
// user cancels or the dialog fails.
// - Starting point: an empty initial path starts in the working folder. A save dialog starts in
//   the initial path when it is a plain folder, else shows it as the name (unless it ends with
//   a separator). An open dialog starts in the initial path when it is a folder, shows it as the
//   name when it is a file, and starts in its folder part when it does not exist.
// - The entry selected at start is DefaultFilterIndex(filter, initialPath); names typed without
//   an extension get the selected entry's (the default extension "lll" asks for that).
// - An open dialog with multiple set lets the user choose several files and returns the
//   multiple-selection text ("C:\Data|a.txt|b.txt"; one file gives "C:\Data|a.txt").
// - A save dialog with a filter returns SaveFileName(name, the selected entry's extension).
//   When that file exists the user is asked whether to replace it (OK/Cancel, error icon, the
//   name followed by the question in the system's language); Cancel gives an empty text.
QV_V1_API std::string OpenFileDlg(platform::HWND owner, bool save, const std::string& filter,
                                  const std::string& initialPath, bool multiple);

#if QV_EDITION_V1
// The folder browser's callback: when the browser has started it selects the folder whose path
// text is data. Always 0.
QV_V1_API int SetSelProc(platform::HWND window, platform::UINT message, platform::LPARAM parameter,
                         platform::LPARAM data);

// Shows the folder browser over the owner window with the title, opened at folder. When the user
// picks a file-system folder, folder becomes its path closed by a separator ('\' added when
// missing) and the result is true; otherwise folder stays as it was and the result is false.
QV_V1_API bool GetDirectory(platform::HWND owner, std::string& folder, const std::string& title);
#endif
