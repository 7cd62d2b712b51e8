// The registry: a tree of keys and values kept in one file in the text form of a registry
// export (platform/regfile.h).
//
// The file is named by the environment variable QV_REGISTRY, else it is
// $XDG_CONFIG_HOME/quorvane/registry.reg ($HOME/.config/quorvane/registry.reg when
// XDG_CONFIG_HOME is not set): a name of the file system, used as it stands. The names and
// texts the file holds are the library's, bytes in the ANSI code page (platform/regfile.h), so
// that a path text in it (an installation folder) is read as the library reads every path
// text. A missing file reads as an empty registry. Each read reads the
// file again when it has changed, except that an enumeration (RegEnumKeyEx or RegEnumValue at
// index 0, then 1, 2, ... on one handle) looks at the file at its first index only and goes on
// from what the process holds, as the system's rule that a key does not change while it is
// enumerated allows; each change reads it again (parsing it only when its text
// differs from the one last read or written) and rewrites it whole through a temporary file
// that is renamed over the old one (platform/paths.h). Changes hold a lock on the folder of the
// resolved file (links followed), so that two processes, whatever paths they name the file by,
// do not lose each other's changes; a change whose lock another process holds longer than the
// wait of platform/filelock.h is refused (ERROR_SHARING_VIOLATION) and writes nothing. A file that cannot be read as the text form, or that is
// larger than kRegMaxFileSize, is an error (ERROR_BADDB, with the file and the reason in the
// last error's detail) for every call, and is never overwritten; a change that would make the
// file larger is refused (ERROR_FILE_TOO_LARGE) and writes nothing.
//
// Key and value names ignore the case of ASCII letters. A key path is cut at every '\' that is
// a character of its own; an empty component, "." or ".." is refused (ERROR_BAD_PATHNAME).
// Failures other than those of the file come back as the result only (the last error is set
// for file failures). No exception leaves a call: one that runs out of memory answers
// ERROR_NOT_ENOUGH_MEMORY and changes nothing.
#pragma once

#include <string>

#include "platform/api.h"
#include "platform/regfile.h"
#include "platform/wintypes.h"

namespace platform {

// The largest registry file read or written: 16 MiB.
inline constexpr size_t kRegMaxFileSize = size_t{16} << 20;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t{0x80000003});
inline const HKEY HKEY_CURRENT_CONFIG = reinterpret_cast<HKEY>(uintptr_t{0x80000005});

// Access rights of an open key.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key below key (subKey null or empty: key itself). ERROR_FILE_NOT_FOUND
// when it does not exist. options must be 0.
QV_SYSTEM_API LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);

// Opens the key below key, creating it and the keys on its way when missing (needs
// KEY_CREATE_SUB_KEY on key then). keyClass and security are ignored; options must be
// REG_OPTION_NON_VOLATILE. disposition (may be null) receives REG_CREATED_NEW_KEY or
// REG_OPENED_EXISTING_KEY.
QV_SYSTEM_API LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options,
                                  REGSAM access, void* security, HKEY* result, DWORD* disposition);

// Closes an open key; the root keys need no closing. ERROR_INVALID_HANDLE for an unknown key.
QV_SYSTEM_API LONG RegCloseKey(HKEY key);

// The name of sub-key number index (sub-keys in the order of their names). nameSize holds the
// buffer's size in bytes with room for the NUL, and receives the name's length without it.
// ERROR_MORE_DATA when the name does not fit, ERROR_NO_MORE_ITEMS past the last sub-key.
// keyClass receives an empty text; lastWriteTime is not filled.
QV_SYSTEM_API LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                                char* keyClass, DWORD* classSize, void* lastWriteTime);

// Value number index (values in the order they were first set): its name as RegEnumKeyEx
// gives names, its type and its data. dataSize holds the data buffer's size and receives the
// data's length; data null with dataSize set asks only for the length; ERROR_MORE_DATA when
// the data does not fit (dataSize then holds the length needed). ERROR_NO_MORE_ITEMS past the
// last value.
QV_SYSTEM_API LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved,
                                DWORD* type, BYTE* data, DWORD* dataSize);

// The type and data of the value of that name (null or empty: the default value), with the
// buffer rules of RegEnumValue. ERROR_FILE_NOT_FOUND when there is no such value.
QV_SYSTEM_API LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                                   DWORD* dataSize);

// Sets the value of that name (null or empty: the default value) to dataSize bytes of data, as
// the caller gives them (a REG_SZ text with its NUL). Values of any length.
QV_SYSTEM_API LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                                 DWORD dataSize);

// Removes the value of that name. ERROR_FILE_NOT_FOUND when there is none.
QV_SYSTEM_API LONG RegDeleteValue(HKEY key, const char* name);

// Removes the key below key. ERROR_ACCESS_DENIED while it has sub-keys, ERROR_FILE_NOT_FOUND
// when it does not exist. Keys opened on it answer ERROR_KEY_DELETED afterwards.
QV_SYSTEM_API LONG RegDeleteKey(HKEY key, const char* subKey);

// Counts and largest sizes of the key's sub-keys and values (names without their NUL, data in
// bytes); every output may be null. The class is empty; security and time are not filled.
QV_SYSTEM_API LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved,
                                   DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength,
                                   DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
                                   DWORD* securityDescriptor, void* lastWriteTime);

// The same reads into strings, so that names and data of any length come out whole.
QV_SYSTEM_API LONG RegEnumKeyEx(HKEY key, DWORD index, std::string& name);
QV_SYSTEM_API LONG RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD* type, std::string* data);
QV_SYSTEM_API LONG RegQueryValueEx(HKEY key, const char* name, DWORD* type, std::string* data);

// The registry file in use: the one set by SetRegistryFile, else QV_REGISTRY, else the default.
QV_SYSTEM_API std::string RegistryFile();
// Uses that file for the rest of the process (tests give each case its own); an empty path
// goes back to QV_REGISTRY or the default. Open keys then refer to the same paths in that file.
QV_SYSTEM_API void SetRegistryFile(std::string path);

}  // namespace platform
