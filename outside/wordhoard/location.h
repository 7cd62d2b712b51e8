// Where the library finds its database: the file a test names (WordhoardTestSetDatabase), else
// the file named by the environment variable QV_WORDHOARD_DB, else "wordhoard.db" in the
// installation the library was loaded from, the folder above the one that holds the library
// ("<installation>/bin/wordhoard.so" reads "<installation>/wordhoard.db").
#pragma once

#include <string>

namespace wordhoard {

inline constexpr const char* kDatabaseVariable = "QV_WORDHOARD_DB";
inline constexpr const char* kDatabaseFileName = "wordhoard.db";

// The native path to open; empty when the library's own file cannot be found.
std::string DatabasePath(const std::string& testPath);

}  // namespace wordhoard
