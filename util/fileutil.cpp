#include "util/fileutil.h"

#include "platform/files.h"
#include "platform/lasterror.h"
#include "platform/paths.h"
#include "util/internal/pathtext.h"
#include "util/strutil.h"

bool ReadFromFile(const std::string& path, std::string& text, const std::string& mode) {
  // Only a read mode: a write or append mode would empty or grow the file it was asked to read.
  if (mode.empty() || mode[0] != 'r') {
    platform::SetLastError(platform::ERROR_INVALID_PARAMETER,
                           "cannot read " + path + " in mode \"" + mode + "\"");
    return false;
  }
  return platform::ReadWholeFile(path, text);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
#if QV_EDITION_V1
  // A text-mode write: CR LF pairs and lone LFs are all stored as CR LF.
  return platform::ReplaceWholeFile(path,
                                    StrUtil::Replace(StrUtil::Replace(text, "\r\n", "\n"), "\n", "\r\n"));
#else
  return platform::ReplaceWholeFile(path, text);
#endif
}

bool IsFileExist(const std::string& path) {
  return platform::CheckPathText(path) &&
         platform::GetFileAttributes(path.c_str()) != platform::INVALID_FILE_ATTRIBUTES;
}

std::string GetCurrentDir() {
  // Sized to the folder, however long (the folder may change between the two calls).
  std::string folder;
  for (platform::DWORD size = 1024;;) {
    folder.assign(size, '\0');
    const platform::DWORD length = platform::GetCurrentDirectory(size, folder.data());
    if (length == 0) return std::string();
    if (length < size) {
      folder.resize(length);
      return folder;
    }
    size = length;
  }
}

std::string GetFileExtension(const std::string& path) {
  const std::string extension(pathtext::Extension(path));
#if QV_EDITION_V1
  return StrUtil::LowerCase(extension);
#else
  return StrUtil::UpperCase(extension);
#endif
}
