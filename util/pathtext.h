// Where the pieces of a path text lie: the folder part, the file name and its extension.
//
// A path text separates its components with '\' (the library's own form) or '/' (the form the
// file system gives back, as in GetCurrentDir). In the double-byte code pages 936 and 950 a
// separator is only a separator when it is a character of its own: the byte 0x5C is also the
// trail byte of many characters (Big5 許 B3 5C), and such a name is never cut in two. This is
// the same rule by which platform::NativePath turns a path text into a native path.
#pragma once

#include <cstddef>
#include <string_view>

namespace pathtext {

// True for '\' and '/'.
inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Position just after the last separator of the path, where its file name starts; 0 when it
// holds none.
size_t NameStart(std::string_view path);

// True when the path's last character is a separator.
bool EndsWithSeparator(std::string_view path);

// The text after the last '.' of the file name (not of a folder), as it stands; empty when the
// name holds no '.'.
std::string_view Extension(std::string_view path);

}  // namespace pathtext
