// The filter of a file dialog and the texts around it: the extension of a filter entry, the
// entry that matches a file name, the filter with that entry moved to the front, the name a
// save dialog gives back, and the files of a multiple selection.
//
// A filter is a list of entries joined by '|', each a description and a pattern, as in
// "Text (*.txt)|*.txt|All (*.*)|*.*"; entries count from 1, and descriptions normally hold
// their pattern in parentheses. A multiple selection is the folder and each chosen file name
// joined by '|' ("C:\Data|a.txt|b.txt"). A '|' is only a separator when it is a character of
// its own (never the trail byte of a GBK or Big5 character).
//
// QVBaseV1 exports the group; QVBase keeps GetFilterExtension and DefaultFilterIndex for its
// file dialog.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edition/export.h"

// The extension of entry n's pattern: the text after its first '.' up to the next '|' or the
// end ("txt" for "*.txt", "*" for "*.*"). Empty for an empty filter, n = 0, an entry that does
// not exist, or a pattern without '.'.
QV_V1_API std::string GetFilterExtension(const std::string& filter, uint32_t n);

// The number of the entry that matches the file name's extension: the entry of the first piece
// (between '|') that holds "*." + the extension, letter case ignored, counting one entry for
// every piece before it that holds '('. 1 when the name has no extension or no piece matches.
QV_V1_API int32_t DefaultFilterIndex(const std::string& filter, const std::string& fileName);

// The name a save dialog gives back when the user typed name with the filter entry whose
// extension is extension selected: the text after the last '.' of the file name becomes the
// extension ("C:\Data\my.report.doc" with "txt" gives "C:\Data\my.report.txt"). The name stays
// as typed when its file name holds no '.', or when the extension names no single extension
// (empty, or a pattern with '*' or '?' as for "All (*.*)").
namespace dialogfilter {
std::string SaveFileName(const std::string& name, const std::string& extension);
}  // namespace dialogfilter

#if QV_EDITION_V1
// The filter with the entry that matches the file name's extension moved to the front. The
// first "*." + extension (letter case ignored) counts as the pattern when a '(' stands before it
// and the last '|' before it comes after that '('; otherwise the next occurrence is taken. The
// filter comes back unchanged when the name has no extension, nothing matches, or the entry is
// already the first.
QV_V1_API std::string DefaultFilter(const std::string& filter, const std::string& fileName);

// Appends the files of a multiple selection to list (which is not cleared): folder + '\' + name
// for every name after the folder (no second '\' when the folder ends with one). A text without
// '|' is appended unchanged.
QV_V1_API void GetMultipleFiles(const std::string& text, std::vector<std::string>& list);
#endif
