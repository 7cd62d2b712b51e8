// Internal, not part of the API: where the pieces of a path text lie, the file name and its
// extension (file helpers, dialog filters and dialogs), and a file's path text in a folder
// (library loaders).
//
// A path text separates its components with '\' (the library's own form) or '/' (the form the
// file system gives back, as in GetCurrentDir), each only where it is a character of its own
// (platform::LastPathSeparator): in the code pages 936 and 950 the byte 0x5C is also the trail
// byte of many characters (Big5 許 B3 5C, GBK 淺 9C 5C), and such a name is never cut in two.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace pathtext {

// Position where the file name starts: just after the last separator, 0 when there is none.
inline size_t NameStart(std::string_view path) {
  const size_t separator = platform::LastPathSeparator(path);
  return separator == std::string_view::npos ? 0 : separator + 1;
}

// True when the path's last character is a separator.
inline bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && platform::LastPathSeparator(path) == path.size() - 1;
}

// True when the path names its place from the root of the file system: it starts with a
// separator, as the platform's library loader asks ("C:\App" and "App\bin" are relative here,
// so a library is never looked for in the working folder).
inline bool IsAbsolute(std::string_view path) { return path.starts_with('\\') || path.starts_with('/'); }

// The path text of a file in a folder: the folder, a '\' unless the folder is empty or already
// ends with a separator, then the name ("C:\App" and "bin\tessera.dll" give
// "C:\App\bin\tessera.dll").
inline std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!path.empty() && !EndsWithSeparator(path)) path += '\\';
  path += name;
  return path;
}

// The text after the last '.' of the file name (not of a folder), as it stands; empty when the
// name holds no '.'.
inline std::string_view Extension(std::string_view path) {
  const std::string_view name = path.substr(NameStart(path));
  // '.' lies below every trail byte, so a byte search cannot land inside a character.
  const size_t dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

}  // namespace pathtext
