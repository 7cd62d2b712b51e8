/*
 * Shows the system's open or save file dialog and turns its answer into a path. OpenFileDlg
 * decides from the initial path whether to start in a folder or to preload a name, converts the
 * '|' filter into the system's NUL-separated list, and fills the dialog structure. After the call,
 * a multiple selection becomes '|'-joined text, and a save gets its extension from the selected
 * entry. The user is then asked before an existing file is replaced.
 */
#include "util/dialogs.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "util/dialogfilter.h"
#include "util/fileutil.h"
#include "util/internal/pathtext.h"
#include "util/strutil.h"
#include "util/systemcodepage.h"
#include "util/sysutil.h"

namespace {

// The question after the name of a file that a save would replace.
std::string OverwritePrompt() {
  // A GB system gets the GBK question. It is appended right after the file name.
  if (IsSystemGB()) return platform::GbkText("文件存在，是否要覆盖？");
#if QV_EDITION_V1
  if (IsSystemBig5()) return platform::CodePageText(platform::kCodePageBig5, "文件已經存在﹐是否要覆蓋﹖");
  return "exists, replace it or not?";
#else
  return " exists, do you want to replace it?";
#endif
}

// The filter as the system takes it: every '|' a NUL, and one more NUL after the string's own.
std::string FilterList(const std::string& filter) {
  // "A|*.a" becomes "A", NUL, "*.a", NUL, and the string's own terminator adds the second closing
  // NUL.
  return StrUtil::Replace(filter, "|", std::string(1, '\0')) + '\0';
}

// The multiple-selection text of the dialog's answer: the folder, a NUL, each name with its
// NUL and a closing NUL become the folder and the names joined by '|'. One chosen file comes as
// its full path, whose separator before the name becomes the '|'.
std::string SelectionText(const char* buffer, size_t size, size_t nameOffset) {
  // For example, "C:\Data", NUL, "a.txt", NUL, "b.txt", NUL, NUL with offset 8 becomes
  // "C:\Data|a.txt|b.txt". For one file "C:\Data\a.txt" with offset 8, the '\' at 7 turns into
  // '|'.
  std::string text(buffer, size);
  // An offset of 0 or one past the buffer falls back to the text up to the first NUL.
  if (nameOffset == 0 || nameOffset >= size) return std::string(buffer, strnlen(buffer, size));
  text[nameOffset - 1] = '|';
  size_t end = nameOffset;
  for (; end < size; ++end) {
    if (text[end] != '\0') continue;
    // The scan also stops at the end of the buffer.
    if (end + 1 >= size || text[end + 1] == '\0') break;  // the closing NUL
    text[end] = '|';
  }
  text.resize(end);
  return text;
}

}  // namespace

std::string OpenFileDlg(platform::HWND owner, bool save, const std::string& filter,
                        const std::string& initialPath, bool multiple) {
  // The buffer starts zeroed, and only paths shorter than it are copied, so a preloaded name
  // always keeps a NUL after it.
  char name[dialogs::kFileDialogBuffer] = {};
  std::string folder;
  bool startFolder = false;
  const auto preload = [&name](const std::string& path) {
    if (path.size() < dialogs::kFileDialogBuffer) std::memcpy(name, path.data(), path.size());
  };
  if (initialPath.empty()) {
    folder = GetCurrentDir();
    startFolder = true;
  } else if (save) {
    // A save starts in the folder only when the attributes are exactly the directory bit. An open
    // starts there whenever the bit is set.
    if (platform::GetFileAttributes(initialPath.c_str()) == platform::FILE_ATTRIBUTE_DIRECTORY) {
      folder = initialPath;
      startFolder = true;
    } else if (!pathtext::EndsWithSeparator(initialPath)) {
      preload(initialPath);
    }
  } else if (!IsFileExist(initialPath)) {
    // A missing path starts in its folder part, including the separator. Without a separator,
    // nothing is set.
    const size_t separator = platform::LastPathSeparator(initialPath);
    if (separator != std::string::npos) {
      folder = initialPath.substr(0, separator + 1);
      startFolder = true;
    }
  } else if ((platform::GetFileAttributes(initialPath.c_str()) & platform::FILE_ATTRIBUTE_DIRECTORY) != 0) {
    folder = initialPath;
    startFolder = true;
  } else {
    preload(initialPath);
  }

  const std::string filterList = FilterList(filter);
  const bool multipleSelection = multiple && !save;
  platform::OPENFILENAME dialog;
  dialog.lStructSize = GetWinVersion() < 500 ? 76 : 88;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filterList.c_str();
  dialog.nFilterIndex = static_cast<platform::DWORD>(DefaultFilterIndex(filter, initialPath));
  dialog.lpstrFile = name;
  dialog.nMaxFile = dialogs::kFileDialogBuffer;
  // folder must stay unchanged until the dialog returns, since the dialog reads its buffer.
  dialog.lpstrInitialDir = startFolder ? folder.c_str() : nullptr;
  dialog.lpstrDefExt = "lll";
  dialog.Flags = platform::OFN_HIDEREADONLY;
  if (owner != nullptr) dialog.Flags |= platform::OFN_SHOWHELP;
  if (!save) dialog.Flags |= platform::OFN_PATHMUSTEXIST | platform::OFN_FILEMUSTEXIST;
  if (multipleSelection) dialog.Flags |= platform::OFN_EXPLORER | platform::OFN_ALLOWMULTISELECT;
  // Cancel and failure both give an empty text.
  if (!(save ? platform::GetSaveFileName(&dialog) : platform::GetOpenFileName(&dialog))) return std::string();

  // Multiple selection is only possible for an open dialog.
  if (multipleSelection) return SelectionText(name, dialogs::kFileDialogBuffer, dialog.nFileOffset);
  const std::string chosen(name, strnlen(name, dialogs::kFileDialogBuffer));
  if (!save || filter.empty()) return chosen;

  // After the call, nFilterIndex is the entry that the user left selected.
  const std::string saved =
      dialogfilter::SaveFileName(chosen, GetFilterExtension(filter, dialog.nFilterIndex));
  if (!IsFileExist(saved)) return saved;
  const std::string question = saved + OverwritePrompt();
  // Anything other than OK counts as refusing to replace.
  if (platform::MessageBox(owner, question.c_str(), "", platform::MB_OKCANCEL | platform::MB_ICONHAND) !=
      platform::IDOK) {
    return std::string();
  }
  return saved;
}
