// The user-interface calls of the system: message boxes, the open and save file dialogs, the
// folder browser and HTML Help, all answered by one replaceable responder.
//
// The responder sees each call as a UiRequest, one alternative per kind of call (a message box,
// a file dialog, the folder browser, a help topic) holding only that call's fields, and gives a
// UiAnswer (the button, the chosen files or folder). The headless default writes the
// call to stderr and takes the answer that changes nothing: OK for a box with only OK, else
// Cancel, No or Abort; dialogs and the browser are cancelled; help shows nothing. Tests install
// a responder that scripts the answers and records the calls (tests/support/scripted_ui.h).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/api.h"
#include "platform/comtypes.h"
#include "platform/window.h"
#include "platform/wintypes.h"

namespace platform {

// Message boxes: the buttons, icons and default button of the style, and the answers.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONHAND = 0x10;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONASTERISK = 0x40;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_DEFBUTTON2 = 0x100;
inline constexpr UINT MB_DEFBUTTON3 = 0x200;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows a modal message box and returns the button pressed.
QV_SYSTEM_API int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// MessageBox of a text and caption in the given code page rather than the ANSI one (texts of a
// font's character set: platform/codepage.h's CodePageOfCharset), shown as that code page's
// characters, as the system shows texts converted from it for its wide-character MessageBox.
QV_SYSTEM_API int MessageBoxInCodePage(HWND owner, const char* text, const char* caption, UINT type,
                                       unsigned codePage);

// Open and save dialogs.
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
inline constexpr DWORD OFN_HIDEREADONLY = 0x4;
inline constexpr DWORD OFN_SHOWHELP = 0x10;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
inline constexpr DWORD OFN_EXPLORER = 0x80000;

// The dialog record, with the fields the library fills and reads.
struct OPENFILENAME {
  DWORD lStructSize = 0;  // the size the system's record has: 76, or 88 for the extended one
  HWND hwndOwner = nullptr;
  const char* lpstrFilter = nullptr;  // "description\0pattern\0...\0\0"
  DWORD nFilterIndex = 0;             // entry selected at start, from 1; receives the one left selected
  char* lpstrFile = nullptr;          // in: the preloaded name; out: the chosen name or names
  DWORD nMaxFile = 0;                 // bytes at lpstrFile
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // receives the offset of the (first) file name in lpstrFile
  WORD nFileExtension = 0;  // receives the offset of the extension (of the NUL when none)
  const char* lpstrDefExt = nullptr;
};

// Runs the dialog. One chosen file gives its full path; several (open dialog with
// OFN_ALLOWMULTISELECT and OFN_EXPLORER) give the folder, a NUL, each name with its NUL, and a
// closing NUL. FALSE when cancelled (CommDlgExtendedError 0) or failed: CDERR_STRUCTSIZE for a
// record size other than 76 or 88, CDERR_INITIALIZATION without a name buffer,
// FNERR_BUFFERTOOSMALL when the answer does not fit, FNERR_INVALIDFILENAME when the answer
// holds several files where one is asked or files of different folders.
QV_SYSTEM_API BOOL GetOpenFileName(OPENFILENAME* dialog);
QV_SYSTEM_API BOOL GetSaveFileName(OPENFILENAME* dialog);

inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// Why the calling thread's last dialog failed; 0 after a cancel.
QV_SYSTEM_API DWORD CommDlgExtendedError();

// The shell's folder browser. An item list stands for a chosen folder.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM parameter, LPARAM data);

struct BROWSEINFO {
  HWND hwndOwner = nullptr;
  LPCITEMIDLIST pidlRoot = nullptr;  // null: the desktop
  char* pszDisplayName = nullptr;    // MAX_PATH bytes; receives the chosen folder's name
  const char* lpszTitle = nullptr;
  UINT ulFlags = 0;
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;
  int iImage = 0;
};

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x1;
inline constexpr UINT BFFM_INITIALIZED = 1;
inline constexpr UINT BFFM_SETSELECTIONA = 0x466;

// Shows the browser. Its callback first receives BFFM_INITIALIZED with the browser's window, to
// which it may send BFFM_SETSELECTIONA (wParam TRUE, lParam the folder text) to choose the
// start folder (the browser's window takes no other message; SendMessage is platform/window.h).
// Returns the item list of the chosen folder, or null when cancelled; free it
// through the shell's allocator or CoTaskMemFree.
QV_SYSTEM_API LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* browse);
// Copies the folder of an item list into path (MAX_PATH bytes). FALSE when it does not fit or
// the list is not one SHBrowseForFolder gave.
QV_SYSTEM_API BOOL SHGetPathFromIDList(LPCITEMIDLIST list, char* path);

// The shell's allocator, which frees item lists.
struct IMalloc {
  virtual void Free(void* block) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IMalloc() = default;
};

QV_SYSTEM_API HRESULT SHGetMalloc(IMalloc** allocator);
QV_SYSTEM_API void CoTaskMemFree(void* block);

// HTML Help: shows a topic ("file.chm::/HTML/topic.htm") for HH_DISPLAY_TOPIC. Returns the help
// window, or null when nothing is shown.
inline constexpr UINT HH_DISPLAY_TOPIC = 0x0;
QV_SYSTEM_API HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data);

// The desktop window, owner of windows that have no other.
QV_SYSTEM_API HWND GetDesktopWindow();

// The responder: what it is asked.
struct MessageBoxCall {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT style = 0;
  unsigned codePage = 0;  // the code page of text and caption; 0: the ANSI code page
};

struct FileDialogCall {
  bool save = false;  // GetSaveFileName, else GetOpenFileName
  HWND owner = nullptr;
  std::string name;  // the preloaded name
  std::string title;
  DWORD flags = 0;                                           // OFN_ flags
  std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
  DWORD filterIndex = 0;                                     // the entry selected at start
  std::string folder;                                        // the initial folder
  std::string defaultExt;
  DWORD structSize = 0;  // the record size
};

struct FolderCall {
  HWND owner = nullptr;
  std::string title;
  DWORD flags = 0;     // BIF_ flags
  std::string folder;  // the start folder the callback chose
};

struct HelpCall {
  HWND caller = nullptr;
  std::string topic;  // the file and topic
  UINT command = 0;
  DWORD_PTR data = 0;
};

using UiRequest = std::variant<MessageBoxCall, FileDialogCall, FolderCall, HelpCall>;

struct UiAnswer {
  int button = 0;                  // box: IDOK, IDCANCEL, ...; help: non-zero when shown
  std::vector<std::string> files;  // dialogs: the chosen full paths; browser: the folder; empty: cancelled
  DWORD filterIndex = 0;           // dialogs: the entry left selected (0: the one at start)
};

using UiResponder = std::function<UiAnswer(const UiRequest&)>;

// Answers every later call of any thread; an empty responder restores the headless default.
QV_SYSTEM_API void SetUiResponder(UiResponder responder);

// The answer of the headless default, without its output.
QV_SYSTEM_API UiAnswer HeadlessAnswer(const UiRequest& request);
// The headless default itself: the call on stderr and HeadlessAnswer (a responder that answers
// only some calls, or only on some threads, hands the others here).
QV_SYSTEM_API UiAnswer HeadlessRespond(const UiRequest& request);

// The name of the system function a request stands for ("MessageBox", "GetOpenFileName",
// "GetSaveFileName", "SHBrowseForFolder", "HtmlHelp").
QV_SYSTEM_API const char* UiCallName(const UiRequest& request);

}  // namespace platform
