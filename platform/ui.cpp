/*
 * Sends each system UI call to one responder and turns its answer back into what the system call
 * returns. Ask copies the installed responder under a mutex and calls it outside the lock, or
 * falls back to HeadlessRespond. The file dialogs check the OPENFILENAME record, build a
 * FileDialogCall and write the answer into the caller's buffer with its offsets; a failure is kept
 * per thread for CommDlgExtendedError. The folder browser runs the callback against a short-lived
 * window, asks, and hands out a malloc'd item list recorded in a live set, which
 * SHGetPathFromIDList and CoTaskMemFree both check before touching a pointer.
 */
#include "platform/ui.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <variant>

#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace platform {

// An item list: the folder's path, allocated with malloc so that any shell free releases it.
struct ITEMIDLIST {
  // Path characters without the NUL; NewItemList allocates sizeof(ITEMIDLIST) plus this length, so
  // the one-byte array below holds the terminating NUL.
  size_t length;
  char path[1];
};

namespace {

std::mutex& ResponderMutex() {
  static std::mutex mutex;
  return mutex;
}

// Held through a shared_ptr so Ask can take its own reference and call it unlocked; replacing the
// responder during a call leaves the running one alive.
std::shared_ptr<const UiResponder>& Responder() {
  static std::shared_ptr<const UiResponder> responder;
  return responder;
}

// Overloads for std::visit.
template <class... Fn>
struct Overloaded : Fn... {
  using Fn::operator()...;
};
template <class... Fn>
Overloaded(Fn...) -> Overloaded<Fn...>;

// What the headless default writes of a call: its title and its main text.
std::pair<const std::string*, const std::string*> TitleAndText(const UiRequest& request) {
  // Static so the returned pointer stays valid after the call; the other pointers point into
  // request, which must outlive the pair.
  static const std::string kNone;
  return std::visit(Overloaded{
                        [](const MessageBoxCall& call) { return std::pair(&call.caption, &call.text); },
                        [](const FileDialogCall& call) { return std::pair(&call.title, &call.name); },
                        [](const FolderCall& call) { return std::pair(&call.title, &call.folder); },
                        [](const HelpCall& call) { return std::pair(&kNone, &call.topic); },
                    },
                    request);
}

UiAnswer Ask(const UiRequest& request) {
  std::shared_ptr<const UiResponder> responder;
  {
    std::lock_guard<std::mutex> lock(ResponderMutex());
    responder = Responder();
  }
  if (responder) return (*responder)(request);
  return HeadlessRespond(request);
}

std::string TextOrEmpty(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Per thread, so each thread's CommDlgExtendedError reports only its own last dialog.
thread_local DWORD dialogError = 0;

// Error 0 is how a cancel is told apart from a failure.
BOOL DialogFails(DWORD error) {
  dialogError = error;
  return FALSE;
}

// Walks description/pattern pairs until an empty description: "Text\0*.txt\0\0" gives one pair
// ("Text", "*.txt"). An empty pattern is not stepped over, so its NUL ends the loop instead of
// being read past.
std::vector<std::pair<std::string, std::string>> FiltersOf(const char* list) {
  std::vector<std::pair<std::string, std::string>> filters;
  if (list == nullptr) return filters;
  while (*list != '\0') {
    std::string description = list;
    list += description.size() + 1;
    std::string pattern = list;
    if (!pattern.empty()) list += pattern.size() + 1;
    filters.emplace_back(std::move(description), std::move(pattern));
  }
  return filters;
}

// The folder of a full path (the root keeps its separator) and the name after it.
void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  // Example: "C:\d\a.txt" gives folder "C:\d" and name "a.txt"; a path whose only separator is its
  // first character keeps that separator as the folder. Without a separator the folder is empty.
  const size_t separator = LastPathSeparator(path);
  if (separator == std::string::npos) {
    folder.clear();
    name = path;
    return;
  }
  folder = path.substr(0, separator == 0 ? 1 : separator);
  name = path.substr(separator + 1);
}

BOOL RunFileDialog(OPENFILENAME* dialog, bool save) {
  if (dialog == nullptr || (dialog->lStructSize != 76 && dialog->lStructSize != 88)) {
    return DialogFails(CDERR_STRUCTSIZE);
  }
  if (dialog->lpstrFile == nullptr || dialog->nMaxFile == 0) return DialogFails(CDERR_INITIALIZATION);
  FileDialogCall call;
  call.save = save;
  call.owner = dialog->hwndOwner;
  // Bounded by nMaxFile, so a preloaded name without a NUL is not read past the buffer.
  call.name = std::string(dialog->lpstrFile, strnlen(dialog->lpstrFile, dialog->nMaxFile));
  call.title = TextOrEmpty(dialog->lpstrTitle);
  call.flags = dialog->Flags;
  call.filters = FiltersOf(dialog->lpstrFilter);
  call.filterIndex = dialog->nFilterIndex;
  call.folder = TextOrEmpty(dialog->lpstrInitialDir);
  call.defaultExt = TextOrEmpty(dialog->lpstrDefExt);
  call.structSize = dialog->lStructSize;
  const UiAnswer answer = Ask(std::move(call));
  // No files is a cancel: FALSE with error 0.
  if (answer.files.empty()) return DialogFails(0);

  // A single file is written as a plain path even when multi-selection is allowed; several files
  // are accepted only in this mode.
  const bool multiple = !save && (dialog->Flags & OFN_ALLOWMULTISELECT) != 0 &&
                        (dialog->Flags & OFN_EXPLORER) != 0 && answer.files.size() > 1;
  if (answer.files.size() > 1 && !multiple) return DialogFails(FNERR_INVALIDFILENAME);
  std::string buffer;
  WORD offset = 0;
  WORD extension = 0;
  if (multiple) {
    std::string folder;
    std::string name;
    SplitPath(answer.files[0], folder, name);
    buffer = folder;
    buffer += '\0';
    // The first name starts right after the folder's NUL: folder "C:\d" gives "C:\d\0" and offset
    // 5.
    offset = static_cast<WORD>(buffer.size());
    for (const std::string& file : answer.files) {
      std::string fileFolder;
      SplitPath(file, fileFolder, name);
      // Every file, the first included, must share the first file's folder and have a name.
      if (fileFolder != folder || name.empty()) return DialogFails(FNERR_INVALIDFILENAME);
      buffer += name;
      buffer += '\0';
    }
  } else {
    buffer = answer.files[0];
    const size_t separator = LastPathSeparator(buffer);
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    // A dot before the name start belongs to a folder: "C:\x.y\a" has nameStart 7 and dot 4, so
    // the extension offset is the size 8, where the NUL appended below lands; "C:\d\a.txt" gives
    // 7.
    const size_t dot = buffer.rfind('.');
    offset = static_cast<WORD>(nameStart);
    extension = static_cast<WORD>(dot == std::string::npos || dot < nameStart ? buffer.size() : dot + 1);
  }
  // Ends the single path, or with the last name's NUL forms the closing double NUL of a multiple
  // answer.
  buffer += '\0';
  // Offsets are WORDs, so the buffer is capped at 0xFFFF as well as nMaxFile; on failure the
  // caller's buffer is left untouched.
  if (buffer.size() > dialog->nMaxFile || buffer.size() > 0xFFFF) return DialogFails(FNERR_BUFFERTOOSMALL);
  std::memcpy(dialog->lpstrFile, buffer.data(), buffer.size());
  dialog->nFileOffset = offset;
  dialog->nFileExtension = extension;
  // An answer of 0 keeps the caller's starting index.
  if (answer.filterIndex != 0) dialog->nFilterIndex = answer.filterIndex;
  dialogError = 0;
  return TRUE;
}

// The item lists handed out and not yet freed, so that a foreign pointer is never read.
struct ItemLists {
  std::mutex mutex;
  std::set<const void*> live;
};

ItemLists& Lists() {
  static ItemLists lists;
  return lists;
}

LPITEMIDLIST NewItemList(const std::string& path) {
  // No extra byte is added for the NUL: the path[1] member already provides it.
  auto* list = static_cast<ITEMIDLIST*>(std::malloc(sizeof(ITEMIDLIST) + path.size()));
  if (list == nullptr) return nullptr;
  list->length = path.size();
  std::memcpy(list->path, path.c_str(), path.size() + 1);
  std::lock_guard<std::mutex> lock(Lists().mutex);
  Lists().live.insert(list);
  return list;
}

bool IsLive(const void* list) {
  std::lock_guard<std::mutex> lock(Lists().mutex);
  return Lists().live.count(list) > 0;
}

// One static instance whose reference counts do nothing; Free goes through CoTaskMemFree, so a
// block that is not a live item list is ignored.
class ShellAllocator final : public IMalloc {
 public:
  void Free(void* block) override { CoTaskMemFree(block); }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
};

constexpr char kBrowserClass[] = "#32770";  // the system's dialog class
constexpr char kHelpClass[] = "HH Parent";

// The folder browser while its callback runs: a window of the dialog class, to which the
// callback sends its selection.
struct Browser {
  std::string selection;
};

LRESULT BrowserProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // The Browser passed as the creation parameter is kept as user data for later messages.
    SetWindowLongPtr(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCT*>(lParam)->lpCreateParams));
    return 0;
  }
  auto* browser = reinterpret_cast<Browser*>(GetWindowLongPtr(window, GWLP_USERDATA));
  // Only BFFM_SETSELECTIONA with a non-null lParam changes anything; every other message returns
  // 0.
  if (browser == nullptr || message != BFFM_SETSELECTIONA || lParam == 0) return 0;
  // Non-zero wParam: lParam is the folder text; zero: lParam is an item list, read only when it is
  // live.
  if (wParam != 0) {
    browser->selection = reinterpret_cast<const char*>(lParam);
  } else if (IsLive(reinterpret_cast<const void*>(lParam))) {
    const auto* list = reinterpret_cast<const ITEMIDLIST*>(lParam);
    browser->selection.assign(list->path, list->length);
  }
  return 0;
}

LRESULT HelpProcedure(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A window of one of the shell's classes, registered at first use.
HWND CreateShellWindow(const char* className, void* param) {
  // Both classes are registered exactly once, even when threads race on first use.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASS browser;
    browser.lpfnWndProc = BrowserProcedure;
    browser.lpszClassName = kBrowserClass;
    RegisterClass(&browser);
    WNDCLASS help;
    help.lpfnWndProc = HelpProcedure;
    help.lpszClassName = kHelpClass;
    RegisterClass(&help);
  });
  // param reaches BrowserProcedure's WM_CREATE as lpCreateParams.
  return CreateWindowEx(0, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, param);
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return Ask(MessageBoxCall{owner, TextOrEmpty(text), TextOrEmpty(caption), type}).button;
}

int MessageBoxInCodePage(HWND owner, const char* text, const char* caption, UINT type, unsigned codePage) {
  return Ask(MessageBoxCall{owner, TextOrEmpty(text), TextOrEmpty(caption), type, codePage}).button;
}

BOOL GetOpenFileName(OPENFILENAME* dialog) { return RunFileDialog(dialog, false); }

BOOL GetSaveFileName(OPENFILENAME* dialog) { return RunFileDialog(dialog, true); }

DWORD CommDlgExtendedError() { return dialogError; }

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* browse) {
  if (browse == nullptr) return nullptr;
  Browser browser;
  // browser lives on this stack and the window is destroyed before Ask, so the callback can set
  // the selection only while handling BFFM_INITIALIZED.
  HWND window = CreateShellWindow(kBrowserClass, &browser);
  if (browse->lpfn != nullptr) browse->lpfn(window, BFFM_INITIALIZED, 0, browse->lParam);
  DestroyWindow(window);

  const UiAnswer answer =
      Ask(FolderCall{browse->hwndOwner, TextOrEmpty(browse->lpszTitle), browse->ulFlags, browser.selection});
  if (answer.files.empty()) return nullptr;
  const std::string& folder = answer.files[0];
  if (browse->pszDisplayName != nullptr) {
    std::string parent;
    std::string name;
    SplitPath(folder, parent, name);
    // A folder ending at a separator, such as a root, has no name after it and shows the whole
    // path; the name is cut to MAX_PATH - 1 so it fits with its NUL.
    if (name.empty()) name = folder;
    name = name.substr(0, MAX_PATH - 1);
    std::memcpy(browse->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return NewItemList(folder);
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST list, char* path) {
  if (list == nullptr || path == nullptr || !IsLive(list)) return FALSE;
  // The path and its NUL must fit in MAX_PATH bytes.
  if (list->length >= MAX_PATH) return FALSE;
  std::memcpy(path, list->path, list->length + 1);
  return TRUE;
}

HRESULT SHGetMalloc(IMalloc** allocator) {
  static ShellAllocator shell;
  if (allocator == nullptr) return E_FAIL;
  *allocator = &shell;
  return S_OK;
}

void CoTaskMemFree(void* block) {
  if (block == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(Lists().mutex);
    // A block is freed at most once: erasing it from the live set makes a second free of the same
    // pointer do nothing.
    if (Lists().live.erase(block) == 0) return;  // not ours: never free a foreign pointer
  }
  std::free(block);
}

HWND HtmlHelp(HWND caller, const char* file, UINT command, DWORD_PTR data) {
  // Each shown topic creates a new help window.
  return Ask(HelpCall{caller, TextOrEmpty(file), command, data}).button != 0
             ? CreateShellWindow(kHelpClass, nullptr)
             : nullptr;
}

HWND GetDesktopWindow() { return reinterpret_cast<HWND>(uintptr_t{0x10010}); }

void SetUiResponder(UiResponder responder) {
  std::lock_guard<std::mutex> lock(ResponderMutex());
  if (responder) {
    Responder() = std::make_shared<const UiResponder>(std::move(responder));
  } else {
    Responder().reset();
  }
}

UiAnswer HeadlessRespond(const UiRequest& request) {
  const auto [title, text] = TitleAndText(request);
  const auto* box = std::get_if<MessageBoxCall>(&request);
  // Only a message box with a non-zero code page uses its own; all other requests are converted
  // from the ANSI code page.
  const unsigned codePage = box != nullptr && box->codePage != 0 ? box->codePage : GetACP();
  std::fprintf(stderr, "[%s] %s: %s\n", UiCallName(request), CodePageToUtf8(*title, codePage).c_str(),
               CodePageToUtf8(*text, codePage).c_str());
  return HeadlessAnswer(request);
}

UiAnswer HeadlessAnswer(const UiRequest& request) {
  UiAnswer answer;
  const auto* box = std::get_if<MessageBoxCall>(&request);
  if (box == nullptr) return answer;
  // The low four bits select the button set: MB_YESNO | MB_ICONQUESTION is 0x24, masked to 0x4,
  // answered IDNO.
  switch (box->style & 0xF) {
    case MB_OK:
      answer.button = IDOK;
      break;
    case MB_ABORTRETRYIGNORE:
      answer.button = IDABORT;
      break;
    case MB_YESNO:
      answer.button = IDNO;
      break;
    default:
      answer.button = IDCANCEL;
      break;  // OK/Cancel, Yes/No/Cancel, Retry/Cancel
  }
  return answer;
}

const char* UiCallName(const UiRequest& request) {
  return std::visit(
      Overloaded{
          [](const MessageBoxCall&) { return "MessageBox"; },
          [](const FileDialogCall& call) { return call.save ? "GetSaveFileName" : "GetOpenFileName"; },
          [](const FolderCall&) { return "SHBrowseForFolder"; },
          [](const HelpCall&) { return "HtmlHelp"; },
      },
      request);
}

}  // namespace platform
