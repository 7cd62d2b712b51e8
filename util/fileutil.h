// Files and path texts: whole-file read and write, existence, the working and documents
// folders, deleting a folder tree, and the pieces of a path (extension, file name).
//
// Texts are byte strings in the system's ANSI code page; paths keep the library's form
// ("C:\Data\a.txt", backslashes) and become native paths only at the file system
// (platform/paths.h); a path holding a NUL byte is refused, never cut there. The name of a path starts after
// its last '\' or '/' that is a character of its own (util/pathtext.h), so a GBK or Big5 name whose trail
// byte is 0x5C is never cut. Nothing throws; failures show in the result.
//
// QVBaseV1 exports the whole group. QVBase keeps ReadFromFile, WriteTextFile, IsFileExist,
// GetCurrentDir and its own GetFileExtension (upper case) for its units.
#pragma once

#include <string>

#include "edition/export.h"

// Reads the whole file into text. mode is the standard file-open mode of a read ("rb", "r");
// any other mode is refused before the file is touched. A missing file, a folder or any other
// file that is not a regular file, or a failed read gives false and leaves text untouched;
// the last error then tells why. The bytes are taken as they are in every read mode.
QV_V1_API bool ReadFromFile(const std::string& path, std::string& text, const std::string& mode);

// Writes text over the file, through a temporary file renamed over it, so that a failed write
// leaves the old file whole and answers false. QVBaseV1 stores every CR LF and every lone LF
// of the text as CR LF (a lone CR stays); QVBase stores the bytes unchanged.
QV_V1_API bool WriteTextFile(const std::string& path, const std::string& text);

// True when a file or folder (or a link) of that path exists. A path holding a NUL byte names
// none (the last error says so).
QV_V1_API bool IsFileExist(const std::string& path);

// The process's working folder as the system gives it (no separator added); empty when it
// cannot be read.
QV_V1_API std::string GetCurrentDir();

// The text after the last '.' of the file name: in lower case in QVBaseV1, in upper case in
// QVBase; empty when the name holds no '.'.
QV_V1_API std::string GetFileExtension(const std::string& path);

#if QV_EDITION_V1
// The user's documents folder; empty when the system cannot give it.
QV_V1_API std::string GetMyDocumentDir();

// Writes the bytes over the file, as WriteTextFile does without any conversion. False when
// the file could not be written whole (the old file is then left whole).
QV_V1_API bool WriteBinaryFile(const std::string& path, const std::string& data);

// Deletes everything inside the folder (given with or without a closing '\') and, with
// removeSelf set, the folder itself. Sub-folders, to any depth, are emptied and removed; a
// folder that the owner may not list or change is opened up first. A symbolic link inside is
// removed as a link, never followed. False when the folder cannot be listed or its listing fails (an
// empty path is refused and deletes nothing); entries that could not be deleted, and the
// folder itself, do not change the result.
QV_V1_API bool DeleteDir(const std::string& folder, bool removeSelf);

// The text after the last '.' of the file name, in upper case; empty when there is none.
QV_V1_API std::string GetSuffix(const std::string& path);

// The file name of the path (the whole path when it holds no separator); without keepExtension
// it ends before its last '.' (a name without '.' is returned whole).
QV_V1_API std::string GetFileName(const std::string& path, bool keepExtension);
#endif
