// The file helpers that only QVBaseV1 holds.
#include "util/fileutil.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "util/internal/pathtext.h"
#include "util/strutil.h"

std::string GetMyDocumentDir() {
  // The zero-filled buffer makes the returned string end at the first NUL of whatever the call
  // stored.
  char folder[platform::MAX_PATH] = {};
  if (!platform::SHGetSpecialFolderPath(nullptr, folder, platform::CSIDL_PERSONAL, platform::FALSE)) {
    return std::string();
  }
  return folder;
}

bool WriteBinaryFile(const std::string& path, const std::string& data) {
  return platform::ReplaceWholeFile(path, data);
}

bool DeleteDir(const std::string& folder, bool removeSelf) {
  return platform::RemoveTree(folder, removeSelf);
}

// Same as QVBase's GetFileExtension: always upper case, whatever the edition.
std::string GetSuffix(const std::string& path) {
  return StrUtil::UpperCase(std::string(pathtext::Extension(path)));
}

std::string GetFileName(const std::string& path, bool keepExtension) {
  const std::string name = path.substr(pathtext::NameStart(path));
  if (keepExtension) return name;
  // Searching the name rather than the path ignores a folder's dot: "C:\a.b\file" gives "file"
  // whole.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
