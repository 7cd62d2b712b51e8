// File-system calls of the system: attributes, folders, deletion, listing a folder, the current
// folder and the user's documents folder.
//
// Paths are path texts (platform/paths.h maps them), and names the system gives back (a folder's
// entries, the current folder, the documents folder) are path texts too, in the ANSI code page;
// one the code page cannot hold is never handed back mangled. Attributes are derived:
// a folder is FILE_ATTRIBUTE_DIRECTORY, a symbolic link FILE_ATTRIBUTE_REPARSE_POINT (with
// DIRECTORY when it points to a folder), a file without the owner's write permission
// FILE_ATTRIBUTE_READONLY, a name starting with '.' FILE_ATTRIBUTE_HIDDEN, and a plain file
// FILE_ATTRIBUTE_NORMAL. Nothing is ever FILE_ATTRIBUTE_SYSTEM. Failures set the last error.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"
#include "platform/handles.h"
#include "platform/wintypes.h"

namespace platform {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attributes of a file or folder (of a link itself, not of what it points to), or
// INVALID_FILE_ATTRIBUTES when there is none of that name.
QV_SYSTEM_API DWORD GetFileAttributes(const char* path);
// Sets or clears read-only (the owner's write permission); FILE_ATTRIBUTE_NORMAL clears it.
// Other attributes cannot be set and are ignored.
QV_SYSTEM_API BOOL SetFileAttributes(const char* path, DWORD attributes);

// Creates one folder (its parent must exist: ERROR_PATH_NOT_FOUND; an existing one:
// ERROR_ALREADY_EXISTS). security is ignored.
QV_SYSTEM_API BOOL CreateDirectory(const char* path, void* security);
// Removes an empty folder (ERROR_DIR_NOT_EMPTY otherwise), or a link to a folder itself.
QV_SYSTEM_API BOOL RemoveDirectory(const char* path);
// Deletes everything inside the folder and, with removeSelf set, the folder itself (a path
// text, with or without a closing separator). The walk goes by folder descriptors, so a
// symbolic link inside is removed as a link and never followed, even when a sub-folder is
// replaced by a link while the walk runs; a folder that the owner may not list or change is
// opened up first. The walk keeps its own stack and one folder open at a time, so a tree of
// any depth is deleted on any thread; it comes back up through "..", and stops when that no
// longer leads to the folder it came from (the tree was moved meanwhile). Entries that cannot
// be deleted stay, and so does the folder itself then, without changing the result. False with
// the last error when the folder cannot be opened or its listing fails, when the walk had to
// stop, for the root of the file system (ERROR_ACCESS_DENIED), for a path text holding a NUL
// byte, and for an empty path, which would name the working folder (ERROR_BAD_PATHNAME).
QV_SYSTEM_API bool RemoveTree(std::string_view path, bool removeSelf);
// Deletes a file or a link. ERROR_ACCESS_DENIED for a folder or a read-only file.
QV_SYSTEM_API BOOL DeleteFile(const char* path);

// The process's current folder: with room for it and its NUL in size bytes, copies it and
// returns its length; otherwise returns the size needed (with the NUL) and writes nothing.
// 0 on failure (ERROR_NO_UNICODE_TRANSLATION when the code page cannot hold its name).
QV_SYSTEM_API DWORD GetCurrentDirectory(DWORD size, char* buffer);

struct WIN32_FIND_DATA {
  DWORD dwFileAttributes;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[MAX_PATH];
};

// Lists the entries of a folder whose names match the last component of pattern ("*" any
// bytes, "?" one character, letter case ignored; "*.*" matches every name), "." and ".." included,
// in byte order of their names. Names of MAX_PATH bytes or more, and names the code page cannot
// hold, are left out. Returns a handle
// for FindNextFile with the first entry in data, or INVALID_HANDLE_VALUE with
// ERROR_PATH_NOT_FOUND (no such folder) or ERROR_FILE_NOT_FOUND (no entry matches).
QV_SYSTEM_API HANDLE FindFirstFile(const char* pattern, WIN32_FIND_DATA* data);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
QV_SYSTEM_API BOOL FindNextFile(HANDLE find, WIN32_FIND_DATA* data);
QV_SYSTEM_API BOOL FindClose(HANDLE find);

inline constexpr int CSIDL_PERSONAL = 0x0005;

// The user's documents folder (CSIDL_PERSONAL) into path (MAX_PATH bytes): XDG_DOCUMENTS_DIR
// from the environment or from user-dirs.dirs, else $HOME/Documents. With create set a missing
// folder is created. FALSE for another folder kind, a missing folder, a path that does not fit,
// or one the code page cannot hold (ERROR_NO_UNICODE_TRANSLATION).
QV_SYSTEM_API BOOL SHGetSpecialFolderPath(HWND owner, char* path, int folder, BOOL create);

}  // namespace platform
