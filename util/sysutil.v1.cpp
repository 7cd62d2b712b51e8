// The system helpers that only QVBaseV1 holds.
#include <cstring>

#include "platform/filemapping.h"
#include "platform/lasterror.h"
#include "text/mbcs.h"
#include "util/sysutil.h"

bool MutexRunning(platform::HANDLE& handle, const std::string& text, bool create, const std::string& name) {
  if (!create) {
    platform::CloseHandle(handle);
    handle = nullptr;
    return true;
  }
  handle = platform::CreateFileMapping(platform::INVALID_HANDLE_VALUE, nullptr, platform::PAGE_READWRITE, 0,
                                       static_cast<platform::DWORD>(sysutil::kMarkerSize), name.c_str());
  if (handle == nullptr) return false;
  if (platform::GetLastError() == platform::ERROR_ALREADY_EXISTS) {
    platform::CloseHandle(handle);  // another instance's marker: leave its text alone
    handle = nullptr;
    return false;
  }
  void* view = platform::MapViewOfFile(handle, platform::FILE_MAP_WRITE, 0, 0, 0);
  if (view == nullptr) {
    platform::CloseHandle(handle);
    handle = nullptr;
    return false;
  }
  // The text up to its first NUL, cut to whole characters that leave room for the NUL.
  const std::string_view stored(text.c_str());
  size_t length = 0;
  while (length < stored.size()) {
    const size_t next = length + mbcs::CharLength(stored, length);
    if (next > sysutil::kMarkerSize - 1) break;
    length = next;
  }
  std::memcpy(view, stored.data(), length);
  static_cast<char*>(view)[length] = '\0';
  platform::UnmapViewOfFile(view);
  return true;
}
