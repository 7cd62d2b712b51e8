// The folder browser, which only QVBaseV1 holds.
#include "util/dialogs.h"
#include "platform/ui.h"
#include "util/internal/pathtext.h"

// The browser calls this for each of its messages. At start, data is the text pointer that
// GetDirectory put into lParam, and the browser is told to select that path.
int SetSelProc(platform::HWND window, platform::UINT message, platform::LPARAM /*parameter*/,
               platform::LPARAM data) {
  if (message == platform::BFFM_INITIALIZED) {
    platform::SendMessage(window, platform::BFFM_SETSELECTIONA, platform::TRUE,
                          data);  // TRUE: data is a path
  }
  return 0;
}

bool GetDirectory(platform::HWND owner, std::string& folder, const std::string& title) {
  platform::IMalloc* allocator = nullptr;
  // The allocator frees the item list that the browser returns; without it nothing is shown.
  if (platform::SHGetMalloc(&allocator) != platform::S_OK || allocator == nullptr) return false;

  char displayName[platform::MAX_PATH] = {};
  platform::BROWSEINFO browse;
  browse.hwndOwner = owner;
  browse.pidlRoot = nullptr;  // the desktop
  browse.pszDisplayName = displayName;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = platform::BIF_RETURNONLYFSDIRS;
  browse.lpfn = SetSelProc;
  // The browser reads folder's text, so folder is not assigned until the browser has closed.
  browse.lParam = reinterpret_cast<platform::LPARAM>(folder.c_str());
  platform::LPITEMIDLIST chosen = platform::SHBrowseForFolder(&browse);

  bool picked = false;
  if (chosen != nullptr) {
    char path[platform::MAX_PATH] = {};
    // A folder without a file-system path returns false and leaves folder unchanged, but its item
    // list is still freed.
    if (platform::SHGetPathFromIDList(chosen, path)) {
      folder = path;
      if (!pathtext::EndsWithSeparator(folder)) folder += '\\';
      picked = true;
    }
    allocator->Free(chosen);
  }
  allocator->Release();
  return picked;
}
